// Flood levels in whole games: the flood gravity around the water line, the counter, the water
// rising per soda chip, and the deep window following the water up.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "board/project.h"
#include "board/session_info.h"
#include "board/slot.h"
#include "common/game_fixture.h"
#include "goals/flood_goal.h"
#include "rules/match_three_swap_rule.h"

namespace chipfall::test {
namespace {

// Plays flood levels in a full game to check what follows from the goal's count, which is the row
// of the water line. The goal text built here goes into a LevelText, the level is added and
// started, and the game runs until it waits for a move. Tests then read gravity from the slots,
// and the count and its counter text from the session's goal. Destroyed soda chips raise the
// count, which shifts the gravity and lowers the number of rows still to flood.
std::string FloodGoalEntry(int count) {
  return "<goal type=\"FloodGoal\">" + LevelText::Param("count", count) + "</goal>";
}

/// A board of `height` rows of four chips without a ready match.
std::vector<std::string> Rows(int height) {
  static const std::vector<std::string> pattern = {"gbyg", "bygb", "gyrb", "rrbg"};
  std::vector<std::string> rows;
  for (int i = 0; i < height; ++i) rows.push_back(pattern[i % pattern.size()]);
  return rows;
}

class FloodGoalTest : public GameTest {
 protected:
  // Looks the goal up in the current session, so a level must have been started; gives null when
  // the session has no flood goal.
  static FloodGoal* Goal() {
    for (ILevelGoal* g : SessionInfo::current->GetGoals())
      if (auto* f = dynamic_cast<FloodGoal*>(g)) return f;
    return nullptr;
  }
  // Lists the sides a slot's content can move to. An empty list means that the content stands
  // still.
  static std::vector<Side> FallingOf(int2 p) {
    std::vector<Side> out;
    for (auto& [side, target] : Slot::HasSlot(p)->falling) out.push_back(side);
    return out;
  }
};

TEST_F(FloodGoalTest, TheRowsAtTheLineStandStillUnderItFloatUpAndOverItFall) {
  LevelText l;
  l.rows = Rows(9);
  l.star3 = 100000;
  l.goals = FloodGoalEntry(2);
  AddLevel(l);
  auto& g = StartLevel();
  ASSERT_TRUE(g.RunUntilWaiting());
  for (int y = 0; y < 9; ++y) {
    SCOPED_TRACE("row " + std::to_string(y));
    // Stays empty for rows 1 and 2, the water line at 2 and the row just under it, where nothing
    // moves.
    std::vector<Side> expected;
    if (y == 0) expected = {Side::Top};
    if (y >= 3) expected = {Side::Bottom};
    EXPECT_EQ(FallingOf({1, y}), expected);
  }
  FloodGoal* goal = Goal();
  ASSERT_NE(goal, nullptr);
  ASSERT_EQ(goal->Counters().size(), 1u);
  // The counter shows the rows left to flood: 9 rows less the water at 2.
  EXPECT_EQ(goal->Counters()[0].text, "7");
  EXPECT_FALSE(goal->Counters()[0].done);
  // The start page promises what the level starts with.
  auto planned =
      goal->PlannedCounters(SessionInfo::current->design(), SessionInfo::current->design().goals[0],
                            SessionInfo::current->colorMask);
  EXPECT_EQ(planned[0].text, "7");
}

TEST_F(FloodGoalTest, EverySodaChipDestroyedRaisesTheWaterOneRowAndItsGravity) {
  LevelText l;
  l.rows = Rows(9);
  l.star3 = 100000;
  l.bottomGenerators = true;
  l.goals = FloodGoalEntry(2);
  // Two soda chips in the middle of the board.
  l.rows[4][1] = '.';
  // Text rows run from the top while slots count from the bottom, so in 9 rows text row 6 is y = 8
  // - 6 = 2, the slot given to the second soda chip.
  l.rows[6][2] = '.';
  l.extra[{1, 4}] = LevelText::Chip(0, "LifeBuoy");
  l.extra[{2, 2}] = LevelText::Chip(1, "LifeBuoy");
  AddLevel(l);
  auto& g = StartLevel();
  ASSERT_TRUE(g.RunUntilWaiting());
  FloodGoal* goal = Goal();
  // The chips go one after the other, with 60 frames for each rise. Row 2 stands still with the
  // water at 2 and at 3, so the second chip is still in its slot when its turn comes.
  for (int2 p : {int2{1, 4}, int2{2, 2}}) {
    Slot::HasSlot(p)->HitAndScore(HitContext::Make(HitReason::BombExplosion));
    g.Step(60);
  }
  // Two chips raise the water from 2 to 4, leaving 9 - 4 = 5 rows; rows 3 and 4 now stand still.
  EXPECT_EQ(goal->count, 4);
  EXPECT_EQ(goal->Counters()[0].text, "5");
  EXPECT_EQ(FallingOf({0, 3}), std::vector<Side>{});
  EXPECT_EQ(FallingOf({0, 2}), std::vector<Side>{Side::Top});
  EXPECT_EQ(FallingOf({0, 5}), std::vector<Side>{Side::Bottom});
  // Assessments steer rockets to the soda chips.
  EXPECT_EQ(goal->GetAssess(Slot::HasSlot(0, 0)), 1);
}

// A starting water line and the lowest row the window should then show.
struct WindowCase {
  int count;
  int deepIndex;
};

class FloodWindowTest : public FloodGoalTest, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(FloodWindowTest, TheWindowKeepsTheWaterLineInItsMiddle) {
  LevelText l;
  l.rows = Rows(30);
  l.window = 9;
  l.star3 = 100000;
  l.goals = FloodGoalEntry(GetParam().count);
  AddLevel(l);
  auto& g = StartLevel();
  ASSERT_TRUE(g.RunUntilWaiting());
  EXPECT_EQ(SessionInfo::current->deepIndex, GetParam().deepIndex);
  EXPECT_EQ(SessionInfo::current->activeArea().down(), GetParam().deepIndex);
  // The upper bound is inclusive, so nine rows end at index + 8: water at 10 gives rows 6 to 14.
  EXPECT_EQ(SessionInfo::current->activeArea().up(), GetParam().deepIndex + 8);
  // The counter measures against the full 30 rows, not the nine in the window.
  EXPECT_EQ(Goal()->Counters()[0].text, std::to_string(30 - GetParam().count));
}

// 10 - 0 - 9 / 2 = 6; 3 gives -1, clamped to 0; far up, the window stops at the top (30 - 9).
INSTANTIATE_TEST_SUITE_P(Counts, FloodWindowTest,
                         ::testing::Values(WindowCase{10, 6}, WindowCase{3, 0}, WindowCase{4, 0},
                                           WindowCase{28, 21}));

}  // namespace
}  // namespace chipfall::test

namespace chipfall::test {
namespace {

TEST_F(FloodGoalTest, AfterAMoveWithNoSodaChipLeftTwoNewOnesArrive) {
  LevelText l;
  l.rows = Rows(9);
  l.star3 = 100000;
  l.bottomGenerators = true;
  l.goals = FloodGoalEntry(2);
  AddLevel(l);
  auto& g = StartLevel();
  ASSERT_TRUE(g.RunUntilWaiting());
  // Counting goes by the goal's own soda template, so the test does not depend on that piece's
  // name.
  const Template* soda = Goal()->sodaChip.get();
  ASSERT_NE(soda, nullptr);
  auto buoys = [soda] { return ILiveContent::Count<ISlotContent>({}, soda); };
  EXPECT_EQ(buoys(), 0u) << "the level starts without soda chips";
  auto moves = g.swapRule()->FindMoves();
  ASSERT_FALSE(moves.empty());
  // Swap wants a side instead of a target slot: a target further right becomes Right, and
  // otherwise the move is taken as going up.
  g.Swap(moves.front().from, moves.front().to.x > moves.front().from.x ? Side::Right : Side::Top);
  ASSERT_TRUE(g.RunUntilWaiting());
  EXPECT_EQ(buoys(), 2u);
}

}  // namespace
}  // namespace chipfall::test
