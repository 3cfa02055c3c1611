// Registers the goal, feedback and completion-bonus classes with the class factory.
#include "goals/register_goals.h"

#include "board/level_rule.h"
#include "framework/content.h"
#include "goals/airstrike_bonus.h"
#include "goals/auto_play_bonus.h"
#include "goals/bombs_bonus.h"
#include "goals/collection_goal.h"
#include "goals/color_collection_goal.h"
#include "goals/feedback.h"
#include "goals/gummy_bear_goal.h"
#include "goals/stars_goal.h"
#include "goals/timer_goal.h"

namespace chipfall {

void RegisterGoalClasses() {
  ClassFactory::Register<StarsGoal>("StarsGoal");
  ClassFactory::Register<CollectionGoal>("CollectionGoal");
  ClassFactory::Register<ColorCollectionGoal>("ColorCollectionGoal");
  ClassFactory::Register<TimerGoal>("TimerGoal");
  ClassFactory::Register<GummyBearGoal>("GummyBearGoal");
  ClassFactory::Register<BombsBonus>("BombsBonus");
  ClassFactory::Register<AutoPlayBonus>("AutoPlayBonus");
  ClassFactory::Register<AirstrikeBonus>("AirstrikeBonus");
  ConnectGoalHooks();
}

void ConnectGoalHooks() {
  LevelRule::feedback = [](const std::string& name) { Feedback::Play(name); };
}

}  // namespace chipfall
