// The seeded generator: its exact sequence, ranges, keys, and the shuffle helpers built on it.
#include "framework/urandom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "framework/json.h"
#include "framework/utils.h"
#include "platform/platform_random.h"

namespace chipfall {
namespace {

// Checks a seeded generator whose state, read through last(), moves on with each unkeyed Value or
// Seed call, so equal seeds replay equal sequences. Keyed calls answer from the seed and the key
// and leave the state alone. NewRandom takes its child's seed from the same step that Seed makes.
// The shuffle helpers accept an optional generator: given one, they replay with its seed; without
// one, they still move the elements of any list of two or more.
TEST(URandom, SeedZeroSequenceIsExact) {
  URandom r(0);
  const int32_t states[] = {270312, -129736, 120856};
  const float values[] = {0.3983f, 0.3712f, 0.8833f};
  for (int i = 0; i < 3; ++i) {
    float v = r.Value();
    // States are compared exactly, since one wrong step would carry into the later ones. The
    // values are listed to four places only, hence the tolerance below.
    EXPECT_EQ(r.last(), states[i]) << i;
    EXPECT_NEAR(v, values[i], 1e-4) << i;
  }
  EXPECT_EQ(r.seed(), 0);
}

TEST(URandom, SameSeedSameSequence) {
  URandom a(12345), b(12345);
  for (int i = 0; i < 1000; ++i) {
    ASSERT_EQ(a.Value(), b.Value());
    // Range is mixed in so that both kinds of draw have to keep the two generators in step.
    float v = a.Range(-3, 9);
    ASSERT_EQ(v, b.Range(-3, 9));
  }
}

TEST(URandom, ValuesStayInRange) {
  URandom r(-77);
  for (int i = 0; i < 5000; ++i) {
    float v = r.Value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LT(v, 1.0f);
    // Reversed ends are accepted here and in the float draw below. The integer range can return
    // its upper end, whereas Value stays below 1.
    int32_t k = r.Range(7, 3);
    ASSERT_GE(k, 3);
    ASSERT_LE(k, 7);
    float f = r.Range(2.0f, -1.0f);
    ASSERT_GE(f, -1.0f);
    ASSERT_LE(f, 2.0f);
  }
}

TEST(URandom, IntRangeIncludesBothEnds) {
  URandom r(3);
  EXPECT_EQ(r.Range(5, 5), 5);
  std::set<int32_t> seen;
  for (int i = 0; i < 2000; ++i) seen.insert(r.Range(IntRange(0, 3)));
  EXPECT_EQ(seen, (std::set<int32_t>{0, 1, 2, 3}));
}

TEST(URandom, KeyedValuesDoNotMoveTheState) {
  URandom r(10);
  float first = r.Value("bonus");
  int32_t state = r.last();
  EXPECT_EQ(r.Value("bonus"), first);
  EXPECT_EQ(r.last(), state);
  // A fresh generator with the same seed gives the same keyed seed, so keyed results can be
  // reproduced without replaying earlier draws.
  EXPECT_EQ(r.Seed("bonus"), URandom(10).Seed("bonus"));
  // An empty key is no key: the state moves.
  r.Value("");
  EXPECT_NE(r.last(), state);
}

TEST(URandom, GetCodeHashesUtf16Units) {
  // Hashing stops at the first zero character. The length is passed explicitly so that the bytes
  // after the zero really reach GetCode.
  EXPECT_EQ(URandom::GetCode(""), URandom::GetCode(std::string_view("\0abc", 4)));
  EXPECT_EQ(URandom::GetCode("ab"), URandom::GetCode(std::string_view("ab\0cd", 5)));
  EXPECT_NE(URandom::GetCode("ab"), URandom::GetCode("ba"));
  // Non-ASCII keys hash their UTF-16 units, so a surrogate pair differs from its replacement.
  EXPECT_NE(URandom::GetCode("\xF0\x9F\x8E\xB2"), URandom::GetCode("\xEF\xBF\xBD"));
  for (const char* key : {"a", "level", "\xC3\xA9t\xC3\xA9"}) {
    int32_t code = URandom::GetCode(key);
    EXPECT_GT(code, -7645289) << key;
    EXPECT_LT(code, 7645289) << key;
  }
}

TEST(URandom, SeedAndNewRandom) {
  URandom a(99), b(99);
  // Only a is stepped here; b stays untouched, so that NewRandom below starts from the state this
  // call started from.
  int32_t s = a.Seed();
  URandom stepped(99);
  stepped.Value();
  EXPECT_EQ(a.last(), stepped.last());  // Seed moves the state like Value
  URandom child = b.NewRandom();
  EXPECT_EQ(child.seed(), s);
  EXPECT_EQ(child.last(), s);
  EXPECT_GT(s, -URandom::m);
  EXPECT_LT(s, URandom::m);
}

TEST(URandom, MainIsPerThreadAndReseedable) {
  // The platform source must be seeded before ResetMain, because the renewed main generator takes
  // its seed from there. The same pair of calls is repeated below to get the same seed again.
  PlatformRandom::Seed(5);
  URandom::ResetMain();
  int32_t seedA = URandom::main().seed();
  float valueA = URandom::main().Value();
  PlatformRandom::Seed(5);
  URandom::ResetMain();
  EXPECT_EQ(URandom::main().seed(), seedA);
  EXPECT_EQ(URandom::main().Value(), valueA);
  EXPECT_EQ(&URandom::main(), &URandom::main());
}

TEST(URandom, WeightedChoice) {
  URandom r(1);
  std::vector<URandom::Event<char>> events = {{'a', 0.0f}, {'b', 1.0f}};
  // An event of weight 0 may not be drawn, even when it comes first in the list.
  for (int i = 0; i < 50; ++i) EXPECT_EQ(*r.ValueByProbability(events), 'b');
  EXPECT_EQ(r.ValueByProbability(std::vector<URandom::Event<char>>{}), nullptr);
  const int values[] = {4, 5, 6};
  const int* v = r.ValueRange<int>("k", values);
  ASSERT_NE(v, nullptr);
  EXPECT_TRUE(*v >= 4 && *v <= 6);
}

TEST(Unsort, EveryElementLeavesItsPlace) {
  URandom r(42);
  for (int i = 0; i < 20; ++i) {
    // Two elements have just one arrangement with neither in its place, so an exact result can be
    // expected even without a seeded generator.
    EXPECT_EQ(Utils::Unsort(std::vector<char>{'A', 'B'}, &r), (std::vector<char>{'B', 'A'}));
    EXPECT_EQ(Utils::Unsort(std::vector<char>{'A', 'B'}), (std::vector<char>{'B', 'A'}));
    // Odd passes use the seeded generator, even passes none. Three elements have two arrangements
    // with none in place, the two rotations accepted below.
    auto three = Utils::Unsort(std::vector<char>{'A', 'B', 'C'}, i % 2 ? &r : nullptr);
    EXPECT_TRUE(three == (std::vector<char>{'B', 'C', 'A'}) ||
                three == (std::vector<char>{'C', 'A', 'B'}));
  }
  std::vector<int> many(50);
  std::iota(many.begin(), many.end(), 0);
  auto mixed = Utils::Unsort(many, &r);
  for (size_t k = 0; k < many.size(); ++k) EXPECT_NE(mixed[k], many[k]);
  EXPECT_TRUE(std::is_permutation(mixed.begin(), mixed.end(), many.begin()));
  // A single cycle: following old positions from 0 visits every index before returning.
  auto order = Utils::UnsortOrder(many.size(), &r);
  size_t k = 0, steps = 0;
  do {
    k = order[k];
    ++steps;
  } while (k != 0);
  // A smaller count would mean that the order falls apart into several shorter cycles.
  EXPECT_EQ(steps, many.size());
  EXPECT_TRUE(Utils::Unsort(std::vector<int>{}).empty());
  // A single element has nowhere to go, so it is the one case that stays in place.
  EXPECT_EQ(Utils::Unsort(std::vector<int>{7}), std::vector<int>{7});
}

TEST(Unsort, SeededShuffleReplays) {
  std::vector<int> items{1, 2, 3, 4, 5, 6, 7, 8};
  URandom a(2024), b(2024);
  EXPECT_EQ(Utils::Unsort(items, &a), Utils::Unsort(items, &b));
}

TEST(Unsort, MapKeepsPairs) {
  JsonMap map{{"a", 1}, {"b", 2}, {"c", 3}};
  URandom r(8);
  JsonMap mixed = Utils::UnsortMap(map, &r);
  ASSERT_EQ(mixed.size(), 3u);
  EXPECT_NE(mixed.begin()->first, "a");
  // Values are looked up by key, so this holds only if each value travelled with its key.
  for (const auto& [key, value] : map) EXPECT_EQ(*mixed.Find(key), value);
}

TEST(GetRandom, EmptyGivesNothing) {
  std::vector<int> empty;
  EXPECT_EQ(Utils::GetRandom(empty), nullptr);
  const std::vector<int> items{3, 4, 5};
  std::set<int> seen;
  // The list is not empty, so the result can be dereferenced without a null check.
  for (int i = 0; i < 200; ++i) seen.insert(*Utils::GetRandom(items));
  EXPECT_EQ(seen, (std::set<int>{3, 4, 5}));
}

}  // namespace
}  // namespace chipfall
