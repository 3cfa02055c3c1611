// Chip colour classification and display colours.
#include "framework/item_color.h"

#include <gtest/gtest.h>

namespace chipfall {
namespace {

using namespace ItemColorUtils;

// Runs sample colours through three independent predicates, then through the pairwise match rule,
// then through the lookups for display colour, letter and name. Being physical, matchable and
// colored are separate questions: Universal is matchable but neither physical nor colored, while
// Unknown is colored but not matchable. The match rule rests on that split, so a change to one
// predicate can show up in both of the first two tests.
TEST(ItemColor, Classification) {
  struct Row {
    ItemColor c;
    bool physical, matchable, colored;
  };
  for (const Row& r :
       {Row{ItemColor::Red, true, true, true}, Row{ItemColor::Orange, true, true, true},
        Row{ItemColor::Unknown, false, false, true}, Row{ItemColor::Uncolored, false, false, false},
        Row{ItemColor::Universal, false, true, false}}) {
    SCOPED_TRACE(ItemColorName(r.c));
    EXPECT_EQ(IsPhysicalColor(r.c), r.physical);
    EXPECT_EQ(IsMatchableColor(r.c), r.matchable);
    EXPECT_EQ(IsColored(r.c), r.colored);
  }
  EXPECT_TRUE(IsUnknown(ItemColor::Unknown));
  EXPECT_TRUE(IsUniversalColor(ItemColor::Universal));
  EXPECT_EQ(physiscalColors.size(), 6u);
  EXPECT_EQ(allColors.size(), 9u);
  EXPECT_EQ(allColors.back(), ItemColor::Universal);
}

TEST(ItemColor, MatchRules) {
  EXPECT_TRUE(IsMatchWith(ItemColor::Red, ItemColor::Red));
  EXPECT_FALSE(IsMatchWith(ItemColor::Red, ItemColor::Blue));
  EXPECT_TRUE(IsMatchWith(ItemColor::Red, ItemColor::Universal));
  EXPECT_TRUE(IsMatchWith(ItemColor::Universal, ItemColor::Universal));
  // Equal values are not enough, since a colour that is not matchable fails even against itself.
  // On the next line Universal does not rescue Uncolored either.
  EXPECT_FALSE(IsMatchWith(ItemColor::Unknown, ItemColor::Unknown));
  EXPECT_FALSE(IsMatchWith(ItemColor::Uncolored, ItemColor::Universal));
}

TEST(ItemColor, DisplayColoursLettersNames) {
  Color red = RealColors::Get(ItemColor::Red);
  EXPECT_FLOAT_EQ(red.r, 0.85f);
  EXPECT_FLOAT_EQ(red.g, 0.11f);
  EXPECT_FLOAT_EQ(red.b, 0.0f);
  EXPECT_FLOAT_EQ(red.a, 1.0f);
  EXPECT_EQ(RealColors::Get(ItemColor::Blue), (Color{0.04f, 0.41f, 0.99f, 1.0f}));
  EXPECT_EQ(RealColors::Get(ItemColor::Universal), Color::White());
  EXPECT_EQ(RealColors::Get(ItemColor::Unknown), Color::White());
  std::string letters;
  // The letters follow the order of physiscalColors, so reordering that list fails here even when
  // each letter is right.
  for (ItemColor c : physiscalColors) letters += ItemColorLetter(c);
  EXPECT_EQ(letters, "RGBYPO");
  EXPECT_EQ(ItemColorLetter(ItemColor::Uncolored), '?');
  EXPECT_EQ(ItemColorName(ItemColor::Purple), "Purple");
  EXPECT_EQ(ItemColorName(static_cast<ItemColor>(42)), "");
}

}  // namespace
}  // namespace chipfall
