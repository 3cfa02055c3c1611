// The greedy bots' choice: the highest value wins, and every tie is drawn by some seed.
#include "app/greedy_pick.h"

#include <gtest/gtest.h>

#include <set>

namespace chipfall::test {
namespace {

TEST(GreedyPickTest, PicksOnlyAmongTheHighestValuesAndReachesEachOfThem) {
  struct Case {
    const char* name;
    std::vector<int> values;
    std::set<size_t> best;
  };
  for (const Case& c : {Case{"one move", {4}, {0}}, Case{"a single best", {1, 7, 3}, {1}},
                        Case{"ties apart", {5, 2, 5, 5}, {0, 2, 3}},
                        // Values below -1 are still compared with each other.
                        Case{"all negative", {-5, -3, -3}, {1, 2}}}) {
    SCOPED_TRACE(c.name);
    std::set<size_t> seen;
    for (int seed = 0; seed < 64; ++seed) {
      URandom random(seed);
      size_t i = GreedyPick(
          c.values, [](int v) { return v; }, random);
      EXPECT_TRUE(c.best.count(i)) << "picked " << i;
      seen.insert(i);
    }
    EXPECT_EQ(seen, c.best);
  }
}

}  // namespace
}  // namespace chipfall::test
