// The shipped goal and bonus templates load and carry their settings.
#include <gtest/gtest.h>

#include "board/complete_bonus.h"
#include "board/piece_capabilities.h"
#include "goals/airstrike_bonus.h"
#include "goals/auto_play_bonus.h"
#include "goals/bombs_bonus.h"
#include "goals/collection_goal.h"
#include "goals/color_collection_goal.h"
#include "goals/stars_goal.h"
#include "goals/timer_goal.h"
#include "goals_fixture.h"

namespace chipfall {
namespace {

// Checks the settings of the goal and bonus templates read from content/goals.xml. The fixture's
// SetUp loads that document after adding the test pieces and keeps the load errors, so the tests
// just look templates up by name or by kind and compare their fields.
class GoalsContentTest : public test::GoalsTest {};

TEST_F(GoalsContentTest, TemplatesLoadWithTheirSettings) {
  // The message is evaluated only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(loadErrors.empty()) << loadErrors.front();
  EXPECT_NE(Content::GetTemplate<StarsGoal>("StarsGoal"), nullptr);
  EXPECT_NE(Content::GetTemplate<ColorCollectionGoal>("ColorCollectionGoal"), nullptr);
  auto* collection = Content::GetTemplate<CollectionGoal>("CollectionGoal");
  ASSERT_NE(collection, nullptr);
  EXPECT_EQ(collection->target.name, "SimpleChip");
  EXPECT_FALSE(collection->toDestroyAllTargets);
  auto* timer = Content::GetTemplate<TimerGoal>("TimerGoal");
  ASSERT_NE(timer, nullptr);
  EXPECT_NE(timer->sound.SoundFor("TickTock"), nullptr);
  auto* bombs = Content::GetTemplate<BombsBonus>("BombsBonus");
  ASSERT_NE(bombs, nullptr);
  EXPECT_EQ(bombs->bombsCount, 8);
  EXPECT_EQ(bombs->roundsAfterMoves, 20);
  // The size is asserted, not just expected, because the lines below index into the list.
  ASSERT_EQ(bombs->bombTypes.size(), 3u);
  EXPECT_EQ(bombs->bombTypes[0].name, "LineBombH");
  EXPECT_EQ(bombs->bombTypes[1].name, "LineBombV");
  EXPECT_EQ(bombs->bombTypes[2].name, "SquareBomb");
  EXPECT_EQ(Content::GetTemplate<AirstrikeBonus>("AirstrikeBonus")->bombsCount, 8);
}

TEST_F(GoalsContentTest, StarsGoalAndBombsBonusAreTheDefaultKinds) {
  // Goals and bonuses share the IDefault interface, so the cast in the predicate narrows the
  // search to one kind; a null result rejects the template.
  EXPECT_EQ(Content::FindTemplate<IDefault>([](IDefault* d) {
              return dynamic_cast<ILevelGoal*>(d);
            })->name,
            "StarsGoal");
  EXPECT_EQ(Content::FindTemplate<IDefault>([](IDefault* d) {
              return dynamic_cast<CompleteBonus*>(d);
            })->name,
            "BombsBonus");
}

}  // namespace
}  // namespace chipfall
