// What the ingredients goal shares with the ingredient chips: its counts, read by generation.
#pragma once

#include "board/level_goal.h"

namespace chipfall {

/// Marks the ingredient chips, so the goal counts them without knowing the piece family.
class IIngredient {
 public:
  virtual ~IIngredient() = default;
};

/// Base of the ingredients goal. The counts are shared by every instance, so they hold the
/// values of the last ingredients goal that was set up; the ingredient chip reads them to
/// decide whether a generator may make another one.
class IngredientsGoalBase : public ILevelGoal {
 public:
  /// Ingredients still to bring out.
  static inline thread_local int targetCount = 0;
  /// The level's "active" setting: at most this many ingredients stand on the board at once.
  static inline thread_local int activeCount = 0;

  /// The first ingredients goal of the current session, or none.
  static IngredientsGoalBase* OfCurrentSession();
};

}  // namespace chipfall
