// The booster family's base: a one-off player tool that acts on the board.
#pragma once

#include "framework/live_content.h"
#include "platform/routine.h"

namespace chipfall {

/// Base of all boosters.
class IBooster : public ILiveContent {
 public:
  ~IBooster() override;
  /// The booster's whole effect.
  virtual Routine Logic() = 0;
};

}  // namespace chipfall
