// The game's class-wide state is registered for reset in the order it must go, and a new world
// puts it back to its start; a new play on a kept game resets what outlives a session.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/headless_game.h"
#include "board/ingredients_goal_base.h"
#include "board/slot.h"
#include "board/slot_generator.h"
#include "framework/object_tag.h"
#include "level/level_design.h"
#include "pieces/blocks/ice.h"
#include "pieces/extra_chips/ingredient_chip.h"
#include "pieces/extra_chips/lava_chip.h"
#include "platform/class_reset.h"
#include "platform/game_time.h"
#include "rules/match_three_swap_rule.h"

namespace chipfall {
namespace {

/// The position of each of `names` in `all`, or -1.
std::vector<long> Positions(const std::vector<std::string>& all,
                            const std::vector<std::string>& names) {
  std::vector<long> out;
  for (const auto& n : names) {
    auto it = std::find(all.begin(), all.end(), n);
    out.push_back(it == all.end() ? -1 : it - all.begin());
  }
  return out;
}

TEST(ClassResetTest, TheGameStateIsRegisteredInTheOrderItMustGo) {
  // Step sequences stop before objects die; objects die before their lists and callbacks go;
  // the clocks go last.
  std::vector<std::string> expected = {"Scheduler",
                                       "ILiveContent",
                                       "SceneObject",
                                       "FrameLoop.callbacks",
                                       "Project.delegates",
                                       "CurrentUser.main",
                                       "GravityLockers",
                                       "LevelDesign.selected",
                                       "ObjectTag",
                                       "SessionInfo.current",
                                       "ScoreEffect",
                                       "Slot.all",
                                       "SlotGenerator.tables",
                                       "MatchThreeSwapRule.lastSwaped",
                                       "GameTime",
                                       "TrueTime"};
  auto names = ClassReset::Names(ResetWhen::NewWorld);
  auto at = Positions(names, expected);
  for (size_t i = 0; i < expected.size(); ++i)
    EXPECT_GE(at[i], 0) << expected[i] << " is not registered";
  auto before = [&](const char* a, const char* b) {
    auto p = Positions(names, {a, b});
    return p[0] >= 0 && p[1] >= 0 && p[0] < p[1];
  };
  EXPECT_TRUE(before("Scheduler", "ILiveContent"));
  EXPECT_TRUE(before("ILiveContent", "SceneObject"));
  EXPECT_TRUE(before("SceneObject", "FrameLoop.callbacks"));
  EXPECT_TRUE(before("FrameLoop.callbacks", "Slot.all"));
  EXPECT_TRUE(before("Project.delegates", "SessionInfo.current"));
  EXPECT_TRUE(before("CurrentUser.main", "TrueTime"));
  EXPECT_TRUE(before("Slot.all", "GameTime"));
}

TEST(ClassResetTest, ANewWorldPutsTheFactsBackToTheirStart) {
  // Facts a world leaves behind, as a play ends in the middle of things.
  SceneObject tagged;
  ObjectTag::Add(&tagged, "MovesCounter");
  LevelDesign::selected = std::make_shared<LevelDesign>();
  Slot::interactive = std::vector<int2>{{1, 2}};
  MatchThreeSwapRule::lastSwaped.push_back(nullptr);
  SlotGenerator::tables().initialized = true;
  GameTime::BeginFrame(0.5f);
  ClassReset::NewWorld();
  EXPECT_EQ(ObjectTag::GetFirst("MovesCounter"), nullptr);
  EXPECT_EQ(LevelDesign::selected, nullptr);
  EXPECT_FALSE(Slot::interactive.has_value());
  EXPECT_TRUE(MatchThreeSwapRule::lastSwaped.empty());
  EXPECT_FALSE(SlotGenerator::tables().initialized);
  EXPECT_EQ(GameTime::time(), 0.0);
}

thread_local int crushedSoFar = 0;
thread_local int worldCount = 0;

TEST(ClassResetTest, ANewPlayOnAKeptGameResetsThePlayFactsOnly) {
  ClassReset::Registrar play{"test.crushedSoFar", ResetWhen::NewPlay, reset_order::kFacts,
                             [] { crushedSoFar = 0; }};
  ClassReset::Registrar world{"test.worldCount", ResetWhen::NewWorld, reset_order::kFacts,
                              [] { worldCount = 0; }};
  crushedSoFar = worldCount = 3;
  HeadlessGame::Options options;
  HeadlessGame game(std::move(options));
  EXPECT_EQ(crushedSoFar, 0);
  EXPECT_EQ(worldCount, 0);
  crushedSoFar = worldCount = 3;
  game.PrepareNewPlay(7);
  EXPECT_EQ(crushedSoFar, 0);
  EXPECT_EQ(worldCount, 3);
}

TEST(ClassResetTest, TheIngredientFactsOutliveASessionButNotANewPlay) {
  HeadlessGame::Options options;
  HeadlessGame game(std::move(options));
  auto names = ClassReset::Names(ResetWhen::NewPlay);
  for (const char* name : {"IngredientChip.lastDestroyDate", "IngredientsGoal.targetCount",
                           "IngredientsGoal.activeCount"})
    EXPECT_THAT(names, ::testing::Contains(std::string(name)));
  IngredientChip::lastDestroyDate = 12;
  IngredientsGoalBase::targetCount = 4;
  IngredientsGoalBase::activeCount = 2;
  game.PrepareNewPlay(7);
  EXPECT_EQ(IngredientChip::lastDestroyDate, 0);
  EXPECT_EQ(IngredientsGoalBase::targetCount, 0);
  EXPECT_EQ(IngredientsGoalBase::activeCount, 0);
}

TEST(ClassResetTest, TheCrushedLavaAndIceOfOnePlayDoNotCarryIntoTheNext) {
  // The game keeps them from level to level; a new play of a seed starts without them, as the
  // same seed under `chipfall run` does.
  auto names = ClassReset::Names(ResetWhen::NewPlay);
  for (const char* fact : {"LavaChip.crushed", "Ice.crushed"})
    EXPECT_GE(Positions(names, {fact})[0], 0) << fact << " is not reset for a new play";
  HeadlessGame::Options options;
  HeadlessGame game(std::move(options));
  LavaChip::crushed = Ice::crushed = true;
  game.PrepareNewPlay(7);
  EXPECT_FALSE(LavaChip::crushed);
  EXPECT_FALSE(Ice::crushed);
}

}  // namespace
}  // namespace chipfall
