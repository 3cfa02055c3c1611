// The completion-bonus base: what happens with the moves left when a level is won.
#pragma once

#include "framework/live_content.h"
#include "platform/routine.h"

namespace chipfall {

/// What happens with the moves left when a level is won.
class CompleteBonus : public ILiveContent {
 public:
  ~CompleteBonus() override;
  /// The bonus's whole effect, run after the level is won.
  virtual Routine Logic() = 0;
  virtual bool IsComplete() = 0;
};

}  // namespace chipfall
