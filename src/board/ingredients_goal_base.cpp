// What the ingredients goal shares with the ingredient chips: its counts, read by generation.
#include "board/ingredients_goal_base.h"

#include "board/session_info.h"
#include "framework/cached_cast.h"

namespace chipfall {

IngredientsGoalBase* IngredientsGoalBase::OfCurrentSession() {
  auto& session = SessionInfo::current;
  if (!session) return nullptr;
  for (ILevelGoal* g : session->GetGoals())
    if (auto* goal = dynamic_cast<IngredientsGoalBase*>(g)) return goal;
  return nullptr;
}

}  // namespace chipfall
