// The effect family's base: a short-lived board effect (a blast, a flight, a splash).
#pragma once

#include "framework/live_content.h"

namespace chipfall {

/// Base of all board effects.
class IEffect : public ILiveContent {
 public:
  ~IEffect() override;
  /// The effect has done all it shows.
  virtual bool IsComplete() = 0;
  /// Starts what the effect shows.
  virtual void Launch() = 0;
};

}  // namespace chipfall
