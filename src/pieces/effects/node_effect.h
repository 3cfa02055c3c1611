// A strike on a curved flight of fixed duration: it bends sideways and lands after 1 / speed s.
#pragma once

#include "pieces/effects/bent_flight_effect.h"

namespace chipfall {

class NodeEffect : public BentFlightEffect {
  CHIPFALL_LIVE_CLASS(NodeEffect)
 public:
  /// The speed is flights per second (the flight takes 1 / speed s).
  NodeEffect() : BentFlightEffect(2) {}

  /// Part of the flight still ahead, 1 down to 0.
  float time = 1;

  float3 GetNewPosition(const float3& target) override;
};

/// A node flight carrying the picture of a collected piece to its goal counter.
class CollectionEffect : public NodeEffect {
  CHIPFALL_LIVE_CLASS(CollectionEffect)
};

}  // namespace chipfall
