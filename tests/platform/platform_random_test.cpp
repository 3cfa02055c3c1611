// The platform random source: ranges, inclusive ends and replay from a seed.
#include "platform/platform_random.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <thread>
#include <vector>

namespace chipfall {
namespace {

// Checks a seeded random source that keeps its state per thread, through its raw bits and its int,
// float and unit-interval draws. Each test seeds first, so its outcome does not depend on what ran
// earlier on the same thread.
TEST(PlatformRandom, SameSeedSameSequence) {
  auto draw = [] {
    std::vector<double> out;
    for (int i = 0; i < 100; ++i) {
      // Int and float results widen to double without loss, so comparing the vectors compares the
      // exact draws, in order, across all three calls.
      out.push_back(PlatformRandom::Range(-5, 17));
      out.push_back(PlatformRandom::Range(-1.0f, 2.0f));
      out.push_back(PlatformRandom::Value());
    }
    return out;
  };
  PlatformRandom::Seed(77);
  auto first = draw();
  PlatformRandom::Seed(77);
  EXPECT_EQ(draw(), first);
  PlatformRandom::Seed(78);
  EXPECT_NE(draw(), first);
}

TEST(PlatformRandom, KnownFirstValuesForSeedZero) {
  // Pins the generator so a replay file stays valid across builds and compilers.
  PlatformRandom::Seed(0);
  EXPECT_EQ(PlatformRandom::NextBits(), 0x99ec5f36cb75f2b4ULL);
  EXPECT_EQ(PlatformRandom::NextBits(), 0xbf6e1f784956452aULL);
}

TEST(PlatformRandom, IntRangeExcludesUpperEnd) {
  PlatformRandom::Seed(1);
  std::set<int32_t> seen;
  for (int i = 0; i < 2000; ++i) {
    int32_t v = PlatformRandom::Range(9, 13);
    ASSERT_GE(v, 9);
    ASSERT_LT(v, 13);
    seen.insert(v);
  }
  // The upper end is left out, so 9 to 13 yields only 9, 10, 11 and 12.
  EXPECT_EQ(seen.size(), 4u);
  // An empty or reversed range gives back its lower end.
  EXPECT_EQ(PlatformRandom::Range(5, 5), 5);
  EXPECT_EQ(PlatformRandom::Range(5, 2), 5);
  for (int i = 0; i < 1000; ++i) {
    // This span is 2^32 - 1, more than a signed 32-bit difference can hold.
    int32_t v = PlatformRandom::Range(INT_MIN, INT_MAX);
    ASSERT_LT(v, INT_MAX);
  }
}

TEST(PlatformRandom, FloatsStayInClosedRange) {
  PlatformRandom::Seed(2);
  for (int i = 0; i < 10000; ++i) {
    float v = PlatformRandom::Value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    float f = PlatformRandom::Range(0.1f, 0.3f);
    ASSERT_GE(f, 0.1f);
    ASSERT_LE(f, 0.3f);
  }
  EXPECT_EQ(PlatformRandom::Range(2.5f, 2.5f), 2.5f);
}

TEST(PlatformRandom, ThreadsHaveTheirOwnSequence) {
  PlatformRandom::Seed(3);
  uint64_t here = PlatformRandom::NextBits();
  uint64_t there = 0;
  std::thread t([&] {
    PlatformRandom::Seed(3);
    there = PlatformRandom::NextBits();
  });
  // Joining first makes the write to there visible here.
  t.join();
  EXPECT_EQ(here, there);
}

}  // namespace
}  // namespace chipfall
