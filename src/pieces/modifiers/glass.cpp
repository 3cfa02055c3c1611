// Glass: up to three layers under a chip; every hit on its slot cracks one.
#include "pieces/modifiers/glass.h"

#include <string_view>

#include "board/level_goal.h"

namespace chipfall {

bool Glass::IsCompatibleWithGoal(ILevelGoal* goal) {
  return goal && std::string_view(goal->ClassName()) == "CollectionGoal";
}

}  // namespace chipfall
