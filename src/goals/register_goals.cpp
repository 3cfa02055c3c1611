// Registers the goal, feedback and completion-bonus classes with the class factory.
#include "goals/register_goals.h"

#include "board/level_rule.h"
#include "board/reaction.h"
#include "framework/content.h"
#include "goals/airstrike_bonus.h"
#include "goals/auto_play_bonus.h"
#include "goals/bombs_bonus.h"
#include "goals/collection_goal.h"
#include "goals/color_collection_goal.h"
#include "goals/deep_level_edges.h"
#include "goals/feedback.h"
#include "goals/flood_goal.h"
#include "goals/gummy_bear_goal.h"
#include "goals/ingredients_goal.h"
#include "goals/soda_goal_reaction.h"
#include "goals/stars_goal.h"
#include "goals/timer_goal.h"

namespace chipfall {

// Makes the goal and bonus classes known to the class factory under their text names, and the soda
// reaction known through Reaction's own registration. It ends by connecting the hook that lets the
// level rule play feedback by name.
void RegisterGoalClasses() {
  ClassFactory::Register<StarsGoal>("StarsGoal");
  ClassFactory::Register<CollectionGoal>("CollectionGoal");
  ClassFactory::Register<ColorCollectionGoal>("ColorCollectionGoal");
  ClassFactory::Register<TimerGoal>("TimerGoal");
  ClassFactory::Register<GummyBearGoal>("GummyBearGoal");
  ClassFactory::Register<IngredientsGoal>("IngredientsGoal");
  ClassFactory::Register<FloodGoal>("FloodGoal");
  ClassFactory::Register<DeepLevelEdges>("DeepLevelEdges");
  Reaction::Register<SodaGoalReaction>("SodaGoalReaction");
  ClassFactory::Register<BombsBonus>("BombsBonus");
  ClassFactory::Register<AutoPlayBonus>("AutoPlayBonus");
  ClassFactory::Register<AirstrikeBonus>("AirstrikeBonus");
  // This connects only the thread that registers. Another thread running its own game has to call
  // ConnectGoalHooks itself.
  ConnectGoalHooks();
}

void ConnectGoalHooks() {
  // The lambda captures nothing, so it depends on no object's lifetime, and connecting again just
  // replaces it with an equal one.
  LevelRule::feedback = [](const std::string& name) { Feedback::Play(name); };
}

}  // namespace chipfall
