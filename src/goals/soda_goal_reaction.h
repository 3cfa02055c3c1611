// The between-turn pass of flood levels that puts new life buoys on the board.
#pragma once

#include "board/reaction.h"

namespace chipfall {

class FloodGoal;

/// After a spent move on a flood level: when no soda chip of the flood goal stands in the
/// window, two are placed on random plain chips, 0.2 s apart.
class SodaGoalReaction : public Reaction {
 public:
  static constexpr int kBuoys = 2;
  int GetPriority() override { return 0; }
  ReactionType GetReactionType() override { return ReactionType::Move; }
  /// The session has a goal of exactly the flood kind.
  bool IsSuitable() override;
  Routine React() override;

  /// The first flood goal of the current session, or none.
  static FloodGoal* CurrentFloodGoal();
};

}  // namespace chipfall
