// The between-turn pass that takes the ingredients standing on exits off the board.
#pragma once

#include "board/reaction.h"

namespace chipfall {

/// After every resolution: every ingredient standing on an exit is destroyed in one pass. The
/// pass is repeated after the board settles, so ingredients that fall onto an exit meanwhile
/// leave too, but only while a pass destroyed something: an exit outside a deep level's window
/// refuses the hit, and repeating for it would never end.
class IngredientReaction : public Reaction {
 public:
  int GetPriority() override { return -100; }
  ReactionType GetReactionType() override { return ReactionType::Match; }
  Routine React() override;
  /// Hits the ingredient of every exit once; how many of them started to leave.
  static int CollectIngredients();
};

}  // namespace chipfall
