// The weighted draw: proportions over many seeded draws, entries that can never be chosen.
#include "meta/weighted_draw.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "platform/platform_random.h"

namespace chipfall {
namespace {

TEST(WeightedDraw, WeightsOneAndThreeGiveTheFirstAboutAQuarterOfTheTime) {
  PlatformRandom::Seed(2024);
  const std::vector<float> weights{1, 3};
  const int n = 40000;
  int first = 0;
  for (int i = 0; i < n; ++i) first += DrawByWeight(weights) == size_t{0};
  // Four standard deviations of a binomial(40000, 0.25) are about 350 draws.
  EXPECT_NEAR(first, n / 4, 350);
}

TEST(WeightedDraw, EntriesWithoutAPositiveWeightAreNeverChosen) {
  struct Case {
    std::vector<float> weights;
    std::vector<size_t> possible;
  };
  const Case cases[] = {
      {{0, 2, 0}, {1}},
      {{-5, 1}, {1}},
      {{NAN, 1, INFINITY}, {1}},
      {{1, 0}, {0}},
  };
  // The ends of [0, 1] are where rounding and "r <= 0" bite.
  const float draws[] = {0.0f, 1.0f, 0.5f, 0.9999999f, 1e-9f};
  for (const Case& c : cases) {
    for (float u : draws) {
      auto i = DrawByWeight(c.weights, [u] { return u; });
      ASSERT_TRUE(i.has_value());
      EXPECT_NE(std::find(c.possible.begin(), c.possible.end(), *i), c.possible.end())
          << "draw " << u << " chose " << *i;
    }
  }
}

TEST(WeightedDraw, ATableWithNothingToDrawGivesNone) {
  for (std::vector<float> w : {std::vector<float>{}, {0, 0}, {-1}}) {
    EXPECT_FALSE(DrawByWeight(w, [] { return 0.5f; }).has_value());
  }
}

TEST(WeightedDraw, TheDrawWalksTheTableInOrder) {
  const std::vector<float> weights{1, 1, 2};
  EXPECT_EQ(DrawByWeight(weights, [] { return 0.0f; }), size_t{0});
  EXPECT_EQ(DrawByWeight(weights, [] { return 0.25f; }), size_t{0});  // r = 1: the first
  EXPECT_EQ(DrawByWeight(weights, [] { return 0.3f; }), size_t{1});
  EXPECT_EQ(DrawByWeight(weights, [] { return 1.0f; }), size_t{2});
}

}  // namespace
}  // namespace chipfall
