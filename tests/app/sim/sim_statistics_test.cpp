// Wilson intervals, percentiles and best-share means, with the small counts a short playtest has.
#include "app/sim/sim_statistics.h"

#include <gtest/gtest.h>

namespace chipfall {
namespace {

struct WilsonCase {
  int64_t successes, trials;
  double low, high;
};

TEST(WilsonIntervalTest, KnownValues) {
  // Reference values of the Wilson score interval at z = 1.96.
  const WilsonCase cases[] = {
      {0, 10, 0.0, 0.27753}, {10, 10, 0.72247, 1.0}, {5, 10, 0.23659, 0.76341},
      {1, 1, 0.20655, 1.0},  {0, 1, 0.0, 0.79345},   {81, 100, 0.72221, 0.87485},
  };
  for (const auto& c : cases) {
    ProportionInterval i = WilsonInterval(c.successes, c.trials);
    // The reference values carry five decimals, so a tolerance of 1e-4 absorbs their rounding.
    EXPECT_NEAR(i.low, c.low, 1e-4) << c.successes << "/" << c.trials;
    EXPECT_NEAR(i.high, c.high, 1e-4) << c.successes << "/" << c.trials;
  }
}

TEST(WilsonIntervalTest, EndsAreExactAndNoTrialsIsEverything) {
  // Compared exactly rather than with EXPECT_NEAR: a rounding residue of 1e-17 instead of 0 would
  // fail here.
  EXPECT_EQ(WilsonInterval(0, 37).low, 0.0);
  EXPECT_EQ(WilsonInterval(37, 37).high, 1.0);
  ProportionInterval none = WilsonInterval(0, 0);
  EXPECT_EQ(none.low, 0.0);
  EXPECT_EQ(none.high, 1.0);
}

TEST(PercentileTest, InterpolatesBetweenClosestRanks) {
  std::vector<double> v = {4, 1, 3, 2};  // unsorted on purpose
  EXPECT_DOUBLE_EQ(Percentile(v, 0), 1);
  EXPECT_DOUBLE_EQ(Percentile(v, 100), 4);
  // The rank is the share of n - 1 steps: 10% of 3 is 0.3, so the result lies 0.3 of the way from
  // 1 to 2. For 90% the rank is 2.7, which gives 3 + 0.7 = 3.7.
  EXPECT_DOUBLE_EQ(Percentile(v, 10), 1.3);
  EXPECT_DOUBLE_EQ(Percentile(v, 90), 3.7);
  EXPECT_DOUBLE_EQ(Median(v), 2.5);
  EXPECT_DOUBLE_EQ(Median({7, 1, 5}), 5);
}

TEST(PercentileTest, SmallAndEmptyInputs) {
  // An empty input yields 0, not NaN or a failure.
  EXPECT_EQ(Percentile({}, 50), 0);
  EXPECT_EQ(Percentile({9}, 10), 9);
  EXPECT_EQ(Percentile({9}, 90), 9);
  EXPECT_EQ(Percentile({2, 8}, -5), 2);   // clamped to 0
  EXPECT_EQ(Percentile({2, 8}, 250), 8);  // clamped to 100
}

TEST(MeanOfBestTest, TakesTheTopShareRoundedUpAndAtLeastOne) {
  auto ramp = [](int n) {
    std::vector<double> v;
    for (int i = 1; i <= n; ++i) v.push_back(i);
    return v;
  };
  EXPECT_EQ(MeanOfBest({}, 0.05), 0);
  EXPECT_EQ(MeanOfBest({3}, 0.05), 3);
  // 3 × 5% is 0.15 of a run, raised to one: the largest value, wherever it stands in the input.
  EXPECT_EQ(MeanOfBest({1, 9, 4}, 0.05), 9);
  EXPECT_EQ(MeanOfBest(ramp(20), 0.05), 20);  // 20 × 5% is exactly one run, not two
  // 1.05 runs round up to two, so the mean is (20 + 21) / 2.
  EXPECT_EQ(MeanOfBest(ramp(21), 0.05), 20.5);
  EXPECT_EQ(MeanOfBest(ramp(60), 0.05), 59);  // 3 runs: 58, 59, 60
  EXPECT_EQ(MeanOfBest(ramp(100), 0.05), 98);
  // A share of 1.0 takes the whole input and gives the plain mean, 10 / 4.
  EXPECT_EQ(MeanOfBest({5, 5, 0, 0}, 1.0), 2.5);
}

}  // namespace
}  // namespace chipfall
