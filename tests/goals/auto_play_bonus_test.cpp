// The automatic-play completion bonus: swap rule only; moves that cannot be played become points.
#include "goals/auto_play_bonus.h"

#include <gtest/gtest.h>

#include "board/slot_content.h"
#include "goals_fixture.h"
#include "platform/game_time.h"
#include "platform/log.h"
#include "rules/match_three_swap_rule.h"

namespace chipfall {
namespace {

// Runs the automatic-play bonus under the swap rule and under the fixture's other rule.
// IsCompatibleWith accepts the first and refuses the second, as well as null. When moves cannot be
// played, Logic turns each one left into ten points, which brings the counter to zero and so
// completes the bonus.
class AutoPlayBonusTest : public test::GoalsTest {
 protected:
  void SetUp() override {
    // The base set-up comes first because the lines below use the fixture's content.
    GoalsTest::SetUp();
    ClassFactory::Register<MatchThreeSwapRule>("MatchThreeSwapRule");
    content->AddTemplate("SwapRule", std::make_unique<MatchThreeSwapRule>());
  }
};

TEST_F(AutoPlayBonusTest, WorksWithTheSwapRuleOnly) {
  auto* bonus = Content::GetTemplate<AutoPlayBonus>("AutoPlayBonus");
  ASSERT_NE(bonus, nullptr);
  EXPECT_TRUE(bonus->IsCompatibleWith(Content::GetTemplate<LevelRule>("SwapRule")));
  EXPECT_FALSE(bonus->IsCompatibleWith(Content::GetTemplate<LevelRule>("TestRule")));
  EXPECT_FALSE(bonus->IsCompatibleWith(nullptr));
}

TEST_F(AutoPlayBonusTest, WithoutMovesOrShuffleEachMoveLeftBecomesTenPoints) {
  auto design = Design({2, 2});
  design->type = TemplateRef("SwapRule");
  design->movesCount = 3;
  AddGoal(*design, "StarsGoal");
  auto& session = Start(*design);
  BuildBoard();
  // Four colours on a 2 × 2 board: no swap can ever match, and plain test chips do not shuffle.
  ItemColor colors[] = {ItemColor::Red, ItemColor::Green, ItemColor::Blue, ItemColor::Yellow};
  int i = 0;
  // Four slots use up the four colours exactly, so a larger board would need a longer array.
  for (Slot* s : Slot::all()) ISlotContent::Repaint(s->chip(), colors[i++]);
  auto* bonus = Content::Emit<AutoPlayBonus>("AutoPlayBonus");
  ASSERT_FALSE(bonus->IsComplete());

  std::vector<double> pointTimes;
  int token = FrameLoop::AddLateCallback([&] {
    // Each ten points count as one entry: when the score reaches 20, entries are added until there
    // are two.
    while (static_cast<int>(pointTimes.size()) * 10 < session.GetScore())
      pointTimes.push_back(GameTime::time());
  });
  ASSERT_TRUE(RunToEnd(bonus->Logic()));
  FrameLoop::RemoveCallback(token);
  EXPECT_EQ(session.GetScore(), 30);
  EXPECT_EQ(session.GetMovesCount(), 0);
  EXPECT_TRUE(bonus->IsComplete());
  // The faster clock is still in force after Logic has ended.
  EXPECT_FLOAT_EQ(GameTime::timeScale(), 10.0f);
  ASSERT_EQ(pointTimes.size(), 3u);
  // The gap is in game time, and the small allowance covers rounding in the subtraction.
  EXPECT_GE(pointTimes[2] - pointTimes[1], 0.1 - 1e-6);
}

TEST_F(AutoPlayBonusTest, UnderAnotherRuleTheMovesBecomePointsSoTheBonusEnds) {
  auto design = Design();
  design->movesCount = 2;
  AddGoal(*design, "StarsGoal");
  auto& session = Start(*design);
  auto* bonus = Content::Emit<AutoPlayBonus>("AutoPlayBonus");
  // The capture must exist before Logic runs, or the error it reports would be missed.
  LogCapture log;
  ASSERT_TRUE(RunToEnd(bonus->Logic()));
  EXPECT_TRUE(log.Contains("swap rule only", LogLevel::Error));
  // Two moves at ten points each: the wrong rule is reported as an error, yet the moves still pay
  // out.
  EXPECT_EQ(session.GetScore(), 20);
  EXPECT_TRUE(bonus->IsComplete());
}

}  // namespace
}  // namespace chipfall
