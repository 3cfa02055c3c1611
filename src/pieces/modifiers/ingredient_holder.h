// The exit where ingredient chips leave the board; it has no behaviour of its own.
#pragma once

#include <string_view>

#include "board/level_goal.h"
#include "board/piece_capabilities.h"
#include "board/slot_content.h"

namespace chipfall {

class IngredientHolder : public ISlotModifier, public IGoalExclusive {
  CHIPFALL_LIVE_CLASS(IngredientHolder)
 public:
  bool IsCompatibleWithGoal(ILevelGoal* goal) override {
    return goal && std::string_view(goal->ClassName()) == "IngredientsGoal";
  }
};

}  // namespace chipfall
