// Coordinates, rectangles, directions and the coordinate text form.
#include "framework/grid.h"

#include <gtest/gtest.h>

#include <map>
#include <unordered_map>

#include "framework/format_error.h"

namespace chipfall {
namespace {

TEST(Int2, ArithmeticAndDistances) {
  EXPECT_EQ(int2(1, 2) + int2(3, -5), int2(4, -3));
  EXPECT_EQ(int2(1, 2) - int2(3, -5), int2(-2, 7));
  EXPECT_EQ(int2(2, -3) * 3, int2(6, -9));
  EXPECT_EQ(3 * int2(2, -3), int2(6, -9));
  // Adding a side adds its step, here (-1, -1); Null has the step (0, 0) and changes nothing.
  EXPECT_EQ(int2(2, 2) + Side::BottomLeft, int2(1, 1));
  EXPECT_EQ(int2(2, 2) + Side::Null, int2(2, 2));
  // Four-way steps add up the two axes, 3 + 4 = 7. Eight-way steps cover both axes at once on a
  // diagonal, so the longer axis decides: 4.
  EXPECT_EQ(int2(0, 0).FourSideDistanceTo(int2(-3, 4)), 7);
  EXPECT_EQ(int2(0, 0).EightSideDistanceTo(int2(-3, 4)), 4);
  EXPECT_EQ(int2(), int2::zero);
  EXPECT_EQ(int2::one, int2::right + int2::up);
  EXPECT_EQ(int2::left, -int2::right);
  EXPECT_EQ(int2::down, int2(0, -1));
}

TEST(Int2, KeysHashedAndOrderedMaps) {
  std::unordered_map<int2, int> hashed{{int2(3, 4), 1}};
  std::map<int2, int> ordered{{int2(3, 4), 1}, {int2(3, 2), 2}, {int2(-1, 9), 3}};
  EXPECT_EQ(hashed.count(int2(3, 4)), 1u);
  EXPECT_EQ(hashed.count(int2(4, 3)), 0u);
  EXPECT_EQ(ordered.at(int2(3, 4)), 1);
  // Ordering goes by x first: (-1, 9) precedes (3, 2) although its y is larger.
  EXPECT_EQ(ordered.begin()->first, int2(-1, 9));
}

TEST(Int2, TextForm) {
  EXPECT_EQ(int2(-2, 7).ToString(), "(-2, 7)");
  struct Case {
    const char* text;
    int2 expected;
  };
  // The first well-formed pair anywhere in the text wins: "(a,b)" is passed over and (1,2) is
  // taken before (3,4). Blanks and tabs are accepted after the comma.
  for (const Case& c :
       {Case{"(-2,7)", {-2, 7}}, Case{"(3, 4)", {3, 4}}, Case{"pos=(10,\t -20) rest", {10, -20}},
        Case{"(a,b)(1,2)(3,4)", {1, 2}}, Case{"((5, 6)", {5, 6}}, Case{"(-0,0)", {0, 0}}}) {
    EXPECT_EQ(int2::Parse(c.text), c.expected) << c.text;
  }
  EXPECT_EQ(int2::Parse(int2(-123, 456).ToString()), int2(-123, 456));
}

TEST(Int2, ParseFailureNamesTheText) {
  // The form is strict elsewhere: no blank before the comma or after a minus, no plus sign, no
  // fraction, both brackets round, and numbers that fit an int.
  for (const char* bad :
       {"", "(1 ,2)", "(1,)", "(+1,2)", "[1,2]", "(1,2", "(1.5,2)", "(- 1,2)", "(99999999999,1)"}) {
    try {
      int2::Parse(bad);
      // Reached only if Parse returned instead of throwing; without it, accepted text would pass
      // unnoticed.
      ADD_FAILURE() << "parsed " << bad;
    } catch (const FormatError& e) {
      EXPECT_EQ(e.what(), std::string("cannot parse \"") + bad +
                              "\" as a coordinate: the form is (int, int)");
    }
  }
}

TEST(Area, BoundsAndInclusion) {
  area a(int2(2, 3), int2(4, 2));
  EXPECT_EQ(a.left(), 2);
  EXPECT_EQ(a.down(), 3);
  // Bounds are inclusive, so the last column is 2 + 4 - 1 = 5 and the top row is 3 + 2 - 1 = 4.
  EXPECT_EQ(a.right(), 5);
  EXPECT_EQ(a.up(), 4);
  EXPECT_EQ(a.width(), 4);
  EXPECT_EQ(a.height(), 2);
  EXPECT_TRUE(a.IsItInclude(int2(5, 4)));
  EXPECT_TRUE(a.IsItInclude(int2(2, 3)));
  EXPECT_FALSE(a.IsItInclude(int2(6, 4)));
  EXPECT_FALSE(a.IsItInclude(int2(2, 2)));
  // An inner area must fit entirely: three columns from x = 3 end at 5 and fit, while four, tried
  // below, end at 6 and don't.
  EXPECT_TRUE(a.IsItInclude(area(int2(3, 3), int2(3, 2))));
  EXPECT_TRUE(a.IsItInclude(a));
  EXPECT_FALSE(a.IsItInclude(area(int2(3, 3), int2(4, 2))));
  EXPECT_FALSE(a.IsItInclude(area(int2(1, 3))));
  // Both defaults give a single cell: no arguments means the cell at the origin, and a position
  // alone gets the size 1 by 1.
  EXPECT_EQ(area(), area(int2(0, 0), int2(1, 1)));
  EXPECT_EQ(area(int2(4, 5)).size, int2(1, 1));
}

TEST(Area, PointsGoColumnByColumn) {
  std::vector<int2> points = area(int2(2, 3), int2(4, 2)).GetPoints();
  ASSERT_EQ(points.size(), 8u);
  EXPECT_EQ(points[0], int2(2, 3));
  EXPECT_EQ(points[1], int2(2, 4));
  EXPECT_EQ(points[2], int2(3, 3));
  EXPECT_EQ(points.back(), int2(5, 4));
  // A zero or negative size is allowed and simply yields no points.
  EXPECT_TRUE(area(int2(0, 0), int2(0, 3)).GetPoints().empty());
  EXPECT_TRUE(area(int2(0, 0), int2(3, -1)).GetPoints().empty());
}

TEST(Side, RotateAndMirror) {
  using namespace Utils;
  EXPECT_EQ(RotateSide(Side::Right, -1), Side::BottomRight);
  EXPECT_EQ(RotateSide(Side::BottomRight, 1), Side::Right);
  // One step is 45 degrees counterclockwise, and counts wrap round the eight sides: 10 acts as 2,
  // taking Top to Left, and -18 acts as -2, taking Top to Right.
  EXPECT_EQ(RotateSide(Side::Top, 10), Side::Left);
  EXPECT_EQ(RotateSide(Side::Top, -18), Side::Right);
  EXPECT_EQ(MirrorSide(Side::TopLeft), Side::BottomRight);
  for (Side s : allSides) EXPECT_EQ(MirrorSide(MirrorSide(s)), s);
}

TEST(Side, TableOfSteps) {
  using namespace Utils;
  // What each helper must answer for one side. Null shares the angle 0 with Right, so an angle
  // alone can't tell them apart; a slanted side splits into a horizontal and a vertical part, and
  // a missing part is Null.
  struct Row {
    Side side;
    int2 step;
    float angle;
    bool straight;
    Side horizontal;
    Side vertical;
  };
  const Row rows[] = {
      {Side::Null, {0, 0}, 0, false, Side::Null, Side::Null},
      {Side::Right, {1, 0}, 0, true, Side::Right, Side::Null},
      {Side::TopRight, {1, 1}, 45, false, Side::Right, Side::Top},
      {Side::Top, {0, 1}, 90, true, Side::Null, Side::Top},
      {Side::TopLeft, {-1, 1}, 135, false, Side::Left, Side::Top},
      {Side::Left, {-1, 0}, 180, true, Side::Left, Side::Null},
      {Side::BottomLeft, {-1, -1}, 225, false, Side::Left, Side::Bottom},
      {Side::Bottom, {0, -1}, 270, true, Side::Null, Side::Bottom},
      {Side::BottomRight, {1, -1}, 315, false, Side::Right, Side::Bottom},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(static_cast<int>(r.side));
    EXPECT_EQ(ToInt2(r.side), r.step);
    EXPECT_EQ(X(r.side), r.step.x);
    EXPECT_EQ(Y(r.side), r.step.y);
    EXPECT_FLOAT_EQ(ToAngle(r.side), r.angle);
    EXPECT_EQ(IsStraight(r.side), r.straight);
    EXPECT_EQ(Horizontal(r.side), r.horizontal);
    EXPECT_EQ(Vertical(r.side), r.vertical);
  }
}

TEST(Side, ListsKeepTheirOrder) {
  using namespace Utils;
  // The lists run counterclockwise from Right, so code that walks them meets the sides in that
  // order.
  EXPECT_EQ(allSides.front(), Side::Right);
  EXPECT_EQ(allSides.back(), Side::BottomRight);
  EXPECT_EQ(straightSides, (std::array{Side::Right, Side::Top, Side::Left, Side::Bottom}));
  EXPECT_EQ(slantedSides,
            (std::array{Side::TopRight, Side::TopLeft, Side::BottomLeft, Side::BottomRight}));
}

}  // namespace
}  // namespace chipfall
