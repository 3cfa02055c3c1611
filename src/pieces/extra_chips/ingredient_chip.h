// The ingredient: a colourless chip that cannot be matched and leaves the board only on an exit.
#pragma once

#include "board/ingredients_goal_base.h"
#include "board/level_goal.h"
#include "board/piece_capabilities.h"
#include "board/slot_content.h"

namespace chipfall {

class IngredientChip : public IChip,
                       public IDestroyable,
                       public IGeneratedWithCondition,
                       public IGoalExclusive,
                       public IIngredient {
  CHIPFALL_LIVE_CLASS(IngredientChip)
 public:
  /// The rule's match date when the last ingredient was destroyed; the ingredient reaction
  /// sets it back to 0. Generators make no ingredient in the step one was destroyed in.
  static inline thread_local int lastDestroyDate = 0;

  /// Nothing happens (0) unless the chip stands on an ingredient exit; there it is destroyed.
  int Hit(const HitContextPtr& context) override;
  Routine Destroying() override;
  int destroyReward() const override { return 1; }
  /// An ingredients goal still to reach, fewer live ingredients than its "active" setting, no
  /// ingredient destroyed in this match step, and a random draw above 0.4.
  bool GenerationCondition() override;
  bool IsCompatibleWithGoal(ILevelGoal* goal) override;

  /// The slot holds an ingredient exit.
  static bool OnExit(const Slot* slot);
};

}  // namespace chipfall
