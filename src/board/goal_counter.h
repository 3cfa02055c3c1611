// One number a goal shows the player: what to collect (its icon), in which colour, how many.
#pragma once

#include <string>

#include "framework/item_color.h"

namespace chipfall {

struct Template;

/// A goal counter as the HUD, the level's start page and the lose page show it. Goals list
/// their own (ILevelGoal::Counters, ILevelGoal::PlannedCounters).
struct GoalCounter {
  /// What the icon shows.
  enum class Icon {
    /// The stars still to reach on the score bar (drawn unlike any chip).
    StarsToReach,
    /// A chip of `color`.
    Chip,
    /// The piece made from `target`.
    Piece,
    /// A clock: the time left.
    Timer,
  };
  Icon icon = Icon::StarsToReach;
  /// The colour of a Chip counter as the session plays it (after its colour permutation).
  ItemColor color = ItemColor::Uncolored;
  /// Template of the piece of a Piece counter.
  const Template* target = nullptr;
  /// What is still to do, or the seconds left.
  int count = 0;
  /// What the counter reads: the count, "all", or minutes and seconds.
  std::string text;
  /// Reached: the HUD ticks it off.
  bool done = false;
};

}  // namespace chipfall
