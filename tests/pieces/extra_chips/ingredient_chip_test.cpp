// Ingredients in whole games: they leave only through exits, all standing ones in one pass, a
// pass repeats only while it destroyed something, and generators keep to the goal's limits.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "board/ingredients_goal_base.h"
#include "board/project.h"
#include "board/session_info.h"
#include "board/slot.h"
#include "common/game_fixture.h"
#include "pieces/extra_chips/ingredient_chip.h"
#include "pieces/extra_chips/ingredient_reaction.h"
#include "rules/match_three_swap_rule.h"

namespace chipfall::test {
namespace {

const std::string kIngredient = "<c name=\"Ingredient\" type=\"0\"/>";
const std::string kExit = "<c name=\"IngredientHolder\" type=\"2\"/>";

std::string IngredientsGoal(int target, int active) {
  return "<goal type=\"IngredientsGoal\">" + LevelText::Param("target", target) +
         LevelText::Param("active", active) + "</goal>";
}

class IngredientTest : public GameTest {
 protected:
  /// Frame at which each ingredient finished leaving, in order.
  void RecordLeaving() {
    Project::onSlotContentDestroyed.Add([this](ISlotContent* p) {
      if (CachedCast<IngredientChip>(p))
        left.push_back({p->slot ? p->slot->position : int2{-1, -1}, GameTime::frameCount()});
    });
  }
  std::vector<std::pair<int2, int64_t>> left;

  /// Plays the first move the board has that moves no ingredient.
  static bool PlayAMoveAwayFromIngredients(HeadlessGame& g) {
    for (auto& m : g.swapRule()->FindMoves()) {
      if (CachedCast<IngredientChip>(Slot::HasSlot(m.from)->chip()) ||
          CachedCast<IngredientChip>(Slot::HasSlot(m.to)->chip()))
        continue;
      return g.Swap(m.from, m.to.x > m.from.x ? Side::Right : Side::Top) == ActionOutcome::Kept;
    }
    return false;
  }
};

TEST_F(IngredientTest, ThreeStandingOnExitsLeaveInOnePassAndAFourthFallingOntoOneInTheNext) {
  LevelText l = LevelText::OpenLevel();
  // Three ingredients on exits along the bottom row; a fourth waits above the exit at (0, 0).
  l.rows = {"gbyg", "bygb", ".yrb", "..b."};
  for (int2 p : {int2{0, 0}, int2{1, 0}, int2{3, 0}}) l.extra[p] = kIngredient + kExit;
  l.extra[{0, 1}] = kIngredient;
  l.goals = IngredientsGoal(4, 0) + "<goal type=\"StarsGoal\"/>";
  AddLevel(l);
  auto& g = StartLevel();
  RecordLeaving();
  ASSERT_TRUE(g.RunUntilWaiting());
  // Pieces of the board's first match step take no hits: they leave after the first move.
  EXPECT_TRUE(left.empty());
  ASSERT_TRUE(PlayAMoveAwayFromIngredients(g));
  ASSERT_TRUE(g.RunUntilWaiting());
  ASSERT_EQ(left.size(), 4u);
  EXPECT_EQ(left[0].second, left[1].second);
  EXPECT_EQ(left[1].second, left[2].second);
  EXPECT_GT(left[3].second, left[2].second) << "the fourth leaves in the repeated pass";
  EXPECT_EQ(left[3].first, (int2{0, 0}));
  EXPECT_EQ(IngredientsGoalBase::targetCount, 0);
  EXPECT_EQ(ILiveContent::Count<IngredientChip>(), 0u);
}

TEST_F(IngredientTest, AwayFromAnExitNoHitReachesIt) {
  LevelText l = LevelText::OpenLevel();
  l.rows = {"gbyg", "bygb", "gyrb", "r.bg"};
  l.extra[{1, 0}] = kIngredient;
  l.extra[{3, 0}] = kExit;
  l.goals = IngredientsGoal(1, 0);
  AddLevel(l);
  auto& g = StartLevel();
  ASSERT_TRUE(g.RunUntilWaiting());
  Slot* s = Slot::HasSlot(1, 0);
  ASSERT_NE(s->chip(), nullptr);
  auto blast = HitContext::Make(std::vector<Slot*>{s}, HitReason::BombExplosion);
  EXPECT_EQ(s->Hit(blast), 0);
  EXPECT_EQ(s->Hit(HitContext::Make(HitReason::Reaction)), 0);
  EXPECT_FALSE(s->chip()->destroying());
  EXPECT_EQ(IngredientReaction::CollectIngredients(), 0);
}

TEST_F(IngredientTest, AnExitOutsideADeepLevelsWindowEndsThePassInsteadOfRepeatingForEver) {
  // A deep level without a goal that moves its window: the window stays on the top four rows
  // and the ingredient stands on an exit below it for the whole level.
  LevelText l;
  l.rows = {"gbyg", "bygb", "gyrb", "rrbg", "gbyg", "bygb", "gyrb", "rr.g"};
  l.window = 4;
  l.moves = 12;
  l.star3 = 100000;
  l.extra[{2, 0}] = kIngredient + kExit;
  l.goals = IngredientsGoal(1, 0);
  AddLevel(l);
  auto& g = StartLevel();
  ASSERT_TRUE(g.RunUntilWaiting());
  EXPECT_EQ(SessionInfo::current->deepIndex, 4);
  // The reactions run from the first move on.
  ASSERT_TRUE(PlayAMoveAwayFromIngredients(g));
  ASSERT_TRUE(g.RunUntilWaiting()) << "the level never came back to the player";
  ASSERT_NE(Slot::HasSlot(2, 0)->chip(), nullptr);
  EXPECT_FALSE(Slot::HasSlot(2, 0)->chip()->destroying());
  EXPECT_EQ(IngredientReaction::CollectIngredients(), 0);
  EXPECT_EQ(IngredientsGoalBase::targetCount, 1);
}

TEST_F(IngredientTest, GeneratorsNeverPutMoreOnTheBoardThanTheGoalAllows) {
  LevelText l = LevelText::OpenLevel();
  l.rows = {"gbyg", "bygb", "gyrb", "rrbg"};
  l.moves = 15;
  l.extra[{0, 0}] = kExit;
  l.extra[{3, 0}] = kExit;
  l.generatorParams = LevelText::P("condition_Ingredient", 1);
  l.goals = IngredientsGoal(6, 2);
  AddLevel(l);
  auto& g = StartLevel();
  size_t most = 0;
  // At the end of every turn, and so after every refill, at most "active" stand on the board.
  for (int turn = 0; turn < 15 && g.RunUntilWaiting() && g.playing(); ++turn) {
    most = std::max(most, ILiveContent::Count<IngredientChip>());
    if (!PlayAMoveAwayFromIngredients(g)) break;
  }
  EXPECT_LE(most, 2u);
  EXPECT_GT(most, 0u) << "the generators made no ingredient at all";
}

}  // namespace
}  // namespace chipfall::test
