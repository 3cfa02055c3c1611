// The click rule on screen: the helper badges over a group that would leave a bomb while the
// game waits, none while a tap resolves, and the start page's tip for click levels.
#include "app/view/click_helpers.h"

#include <gtest/gtest.h>

#include "app/view/board_layout.h"
#include "app/view/pages/rule_tip.h"
#include "board/session_info.h"
#include "common/game_fixture.h"
#include "framework/cached_cast.h"
#include "platform/canvas.h"
#include "rules/click_rule.h"

namespace chipfall::test {
namespace {

/// Counts the white badge discs drawn.
class BadgeCounter : public NullCanvas {
 public:
  void FillCircle(Vec2, float, CanvasColor c) override {
    if (c.r == 1 && c.g == 1 && c.b == 1) ++badges;
  }
  int badges = 0;
};

class ClickViewTest : public GameTest {
 protected:
  HeadlessGame& StartClickLevel() {
    LevelText l;
    l.rule = "ClickRule";
    // The red L of four is the only group big enough for a bomb.
    l.rows = {"gbyg", "rygb", "rygb", "rrbg"};
    l.star3 = 100000;
    AddLevel(l);
    auto& g = StartLevel(1, 3);
    EXPECT_TRUE(g.RunUntilWaiting());
    return g;
  }
  static int Badges() {
    BoardLayout layout;
    layout.cell = 40;
    BadgeCounter canvas;
    DrawClickHelpers(canvas, layout, 0.0, 1.0f);
    return canvas.badges;
  }
};

TEST_F(ClickViewTest, TheGroupThatWouldLeaveABombShowsItsBadgeOnEveryPieceWhileWaiting) {
  auto& g = StartClickLevel();
  auto* rule = CachedCast<MatchClickRule>(g.rule());
  ASSERT_NE(rule, nullptr);
  ASSERT_EQ(rule->helpers().size(), 4u);
  for (const auto& h : rule->helpers()) EXPECT_EQ(h.picture, "rocket");
  EXPECT_EQ(Badges(), 4);

  // Tapping the L: the badges go with the Matching stage and the new bomb's group is gone.
  g.SeedTurn();
  g.DrivePointer({g.SlotPoint({0, 0})});
  g.Step(3);
  EXPECT_NE(g.mode(), PlayingMode::Wait);
  EXPECT_EQ(Badges(), 0);
}

TEST_F(ClickViewTest, OnlyClickLevelsShowARuleTipOnTheirStartPage) {
  auto& g = StartClickLevel();
  ASSERT_NE(SessionInfo::current, nullptr);
  const char* key = RuleTipKey(SessionInfo::current->design());
  ASSERT_NE(key, nullptr);
  EXPECT_STREQ(key, "rules/click-tip");
  LevelText swap = LevelText::OpenLevel();
  auto design = UncheckedDesign(swap);
  ASSERT_NE(design, nullptr);
  EXPECT_EQ(RuleTipKey(*design), nullptr);
  (void)g;
}

}  // namespace
}  // namespace chipfall::test
