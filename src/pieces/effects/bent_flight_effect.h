// The base of the bent strike flights: their speed and bend settings, drawn once per strike,
// and the trail left after landing.
#pragma once

#include "board/effect.h"
#include "framework/ranges.h"
#include "platform/vec.h"

namespace chipfall {

/// A strike whose flight bends sideways on the way; each kind has its own flight model and the
/// speed's unit is its own.
class BentFlightEffect : public StrikeEffect {
 public:
  /// Speed setting, drawn once per strike (the kinds give it in their own units).
  FloatRange speed;
  /// Sideways bend at the start, board units.
  FloatRange offsetDistace{0, 0};
  /// Direction of the bend, degrees from the right, counter-clockwise.
  FloatRange offsetAngle{0, 0};
  /// Seconds a trail takes to fade after landing (0: no trail).
  float trail = 0;

  /// The drawn speed.
  float _speed;
  /// The drawn starting bend.
  float3 offset;

  void Configure(Config& config) override;
  void Initialize() override;
  Routine Death() override;

 protected:
  explicit BentFlightEffect(float defaultSpeed)
      : speed{defaultSpeed, defaultSpeed}, _speed(defaultSpeed) {}
};

}  // namespace chipfall
