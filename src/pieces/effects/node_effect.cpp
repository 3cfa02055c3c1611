// A strike on a curved flight of fixed duration: it bends sideways and lands after 1 / speed s.
#include "pieces/effects/node_effect.h"

#include <algorithm>

#include "platform/game_time.h"

namespace chipfall {

float3 NodeEffect::GetNewPosition(const float3& target) {
  time = std::max(0.0f, time - GameTime::deltaTime() * _speed);
  float3 p = target + offset * time;
  return p + (startPosition - p) * std::clamp(time, 0.0f, 1.0f);
}

}  // namespace chipfall
