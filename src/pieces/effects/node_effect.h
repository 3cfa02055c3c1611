// A strike on a curved flight of fixed duration: it bends sideways and lands after 1 / speed s.
#pragma once

#include "board/effect.h"

namespace chipfall {

class NodeEffect : public StrikeEffect {
  CHIPFALL_LIVE_CLASS(NodeEffect)
 public:
  /// Flights per second (the flight takes 1 / speed s), drawn once per strike.
  FloatRange speed{2, 2};
  /// Sideways bend at the start, board units.
  FloatRange offsetDistace{0, 0};
  /// Direction of the bend, degrees from the right, counter-clockwise.
  FloatRange offsetAngle{0, 0};
  /// Seconds a trail takes to fade after landing (0: no trail).
  float trail = 0;

  float _speed = 2;
  float3 offset;
  /// Part of the flight still ahead, 1 down to 0.
  float time = 1;

  void Configure(Config& config) override;
  void Initialize() override;
  float3 GetNewPosition(const float3& target) override;
  Routine Death() override;
};

/// A node flight carrying the picture of a collected piece to its goal counter.
class CollectionEffect : public NodeEffect {
  CHIPFALL_LIVE_CLASS(CollectionEffect)
};

}  // namespace chipfall
