// Value ranges: bounds, interpolation, enumeration and their text form.
#include "framework/ranges.h"

#include <gtest/gtest.h>

#include <vector>

#include "framework/easing.h"
#include "framework/format_error.h"

namespace chipfall {
namespace {

// Checks that a range keeps its two ends in the order given, while bounds, membership and
// iteration treat them as sorted. Text and interpolation follow the stored order, so a reversed
// range prints as given and interpolates downwards. Parsing finds the bracketed form inside longer
// text and reports failure with a FormatError that quotes the input. The easing curves are checked
// at both ends and at a few points with known results.
TEST(IntRange, StoredOrderAndOrderedEnds) {
  IntRange r(7, 3);
  EXPECT_EQ(r.ToString(), "(7,3)");
  EXPECT_EQ(r.Min(), 3);
  EXPECT_EQ(r.Max(), 7);
  EXPECT_EQ(r.interval(), 4);
  EXPECT_EQ(r.count(), 5);
  EXPECT_TRUE(r.IsInRange(3));
  EXPECT_FALSE(r.IsInRange(8));
  std::vector<int32_t> values(r.begin(), r.end());
  EXPECT_EQ(values, (std::vector<int32_t>{3, 4, 5, 6, 7}));
  IntRange single = 4;
  EXPECT_EQ(single, IntRange(4, 4));
  int n = 0;
  // The upper end is the largest int32_t, so an end iterator holding Max() + 1 in 32 bits would
  // overflow and spoil the loop.
  for (int32_t v : IntRange(2147483646, 2147483647)) n += v > 0;
  EXPECT_EQ(n, 2);
}

TEST(IntRange, LerpRoundsHalfToEven) {
  EXPECT_EQ(IntRange(0, 3).Lerp(0.5f), 2);    // 1.5
  EXPECT_EQ(IntRange(0, 5).Lerp(0.5f), 2);    // 2.5
  EXPECT_EQ(IntRange(0, 3).Lerp(2.0f), 3);    // clamped
  EXPECT_EQ(IntRange(0, 3).Lerp(-1.0f), 0);   // clamped
  // The result 7.5 goes to the even neighbour 8. Working from the sorted ends would give 2.5 and
  // so 2.
  EXPECT_EQ(IntRange(10, 0).Lerp(0.25f), 8);  // stored order: 10 - 2.5
  EXPECT_EQ(IntRange(-3, 0).Lerp(0.5f), -2);  // -1.5
}

TEST(IntRange, Parse) {
  EXPECT_EQ(IntRange::Parse("x(2,5)y"), IntRange(2, 5));
  EXPECT_EQ(IntRange::Parse("(8,1)"), IntRange(8, 1));
  // The space spoils the first pair, so the search moves on and takes the second.
  EXPECT_EQ(IntRange::Parse("(1, 2)(3,4)"), IntRange(3, 4));
  EXPECT_EQ(IntRange::Parse(IntRange(12, 34).ToString()), IntRange(12, 34));
  // Signs, spaces and points do not fit the integer form. 5000000000 does fit it, but is too large
  // for int32_t and must fail, not wrap.
  for (const char* bad : {"(-2,5)", "(2, 5)", "", "(2,5", "(,5)", "(1.5,2)", "(5000000000,1)"}) {
    try {
      IntRange::Parse(bad);
      ADD_FAILURE() << bad;
    } catch (const FormatError& e) {
      EXPECT_EQ(e.what(),
                std::string("cannot parse \"") + bad + "\" as IntRange: the form is (int,int)");
    }
  }
}

TEST(FloatRange, BoundsLerpText) {
  FloatRange r(2.0f, -1.0f);
  EXPECT_FLOAT_EQ(r.interval(), 3.0f);
  EXPECT_TRUE(r.IsInRange(0.0f));
  EXPECT_FALSE(r.IsInRange(2.5f));
  EXPECT_FLOAT_EQ(r.Lerp(0.5f), 0.5f);
  // Clamping stops at the second stored end, which is the lower number here.
  EXPECT_FLOAT_EQ(r.Lerp(3.0f), -1.0f);
  EXPECT_EQ(FloatRange(0.1f, 2.5f).ToString(), "(0.1,2.5)");
  EXPECT_EQ(FloatRange(3.0f).ToString(), "(3,3)");
}

TEST(FloatRange, Parse) {
  struct Case {
    const char* text;
    FloatRange expected;
  };
  // A number may start with its point but not end with it: .5 is read, while (5.,1) is passed over
  // for the next pair.
  for (const Case& c : {Case{"(0.5,2)", {0.5f, 2.0f}}, Case{"a(.5,12)b", {0.5f, 12.0f}},
                        Case{"(5.,1)(1,2)", {1.0f, 2.0f}}, Case{"(0.1,0.25)", {0.1f, 0.25f}}}) {
    EXPECT_EQ(FloatRange::Parse(c.text), c.expected) << c.text;
  }
  for (const char* bad : {"(-0.5,1)", "(1.2.3,4)", "(1,)", "(1 ,2)", "1,2"}) {
    try {
      FloatRange::Parse(bad);
      ADD_FAILURE() << bad;
    } catch (const FormatError& e) {
      EXPECT_EQ(e.what(), std::string("cannot parse \"") + bad +
                              "\" as FloatRange: the form is (float,float)");
    }
  }
}

TEST(Easing, EndsAndKnownPoints) {
  using namespace EasingFunctions;
  for (float (*f)(float) :
       {linear, easeInQuad, easeOutQuad, easeInOutQuad, easeInCubic, easeOutCubic, easeInOutCubic,
        easeInQuart, easeOutQuart, easeInOutQuart, easeInQuint, easeOutQuint, easeInOutQuint,
        easeInElastic, easeOutElastic, easeInOutElastic}) {
    EXPECT_NEAR(f(0.0f), 0.0f, 1e-6);
    EXPECT_NEAR(f(1.0f), 1.0f, 1e-6);
  }
  // In the first half the curve is 2 × 0.25² = 0.125, and the mirrored point 0.75 gives 1 - 0.125
  // = 0.875. The cubic one gives 1 - 4 × 0.25³ = 0.9375.
  EXPECT_FLOAT_EQ(easeInOutQuad(0.25f), 0.125f);
  EXPECT_FLOAT_EQ(easeInOutQuad(0.75f), 0.875f);
  EXPECT_FLOAT_EQ(easeInOutCubic(0.75f), 0.9375f);
  EXPECT_FLOAT_EQ(easeInOutQuint(0.5f), 1.0f - 16.0f / 32.0f);
}

}  // namespace
}  // namespace chipfall
