// A strike at constant speed that bends by an offset shrinking to nothing on the way.
#pragma once

#include <optional>

#include "board/effect.h"

namespace chipfall {

class RocketEffect : public StrikeEffect {
  CHIPFALL_LIVE_CLASS(RocketEffect)
 public:
  /// Board units per second, drawn once per strike.
  FloatRange speed{10, 10};
  FloatRange offsetDistace{0, 0};
  FloatRange offsetAngle{0, 0};
  /// Seconds the trail takes to fade after landing (0: none).
  float trail = 0;

  float _speed = 10;
  float3 offset;
  /// The starting distance in offsets, taken on the first step.
  std::optional<float> distance;

  void Configure(Config& config) override;
  void Initialize() override;
  float3 GetNewPosition(const float3& target) override;
  Routine Death() override;
};

}  // namespace chipfall
