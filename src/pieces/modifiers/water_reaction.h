// The between-turn pass in which water swallows the chips standing on it.
#pragma once

#include "board/reaction.h"

namespace chipfall {

/// After a spent move: every chip standing on live water in the window shrinks away in 0.6 s
/// and is removed (no destroying, no reward, no events); the board then refills.
class WaterReaction : public Reaction {
 public:
  static constexpr float kSinkSeconds = 0.6f;
  int GetPriority() override { return -50; }
  ReactionType GetReactionType() override { return ReactionType::Move; }
  Routine React() override;
};

}  // namespace chipfall
