// A strike at constant speed that bends by an offset shrinking to nothing on the way.
#pragma once

#include <optional>

#include "pieces/effects/bent_flight_effect.h"

namespace chipfall {

class RocketEffect : public BentFlightEffect {
  CHIPFALL_LIVE_CLASS(RocketEffect)
 public:
  /// The speed is board units per second.
  RocketEffect() : BentFlightEffect(10) {}

  /// The starting distance in offsets, taken on the first step.
  std::optional<float> distance;

  float3 GetNewPosition(const float3& target) override;
};

}  // namespace chipfall
