// A strike at constant speed that bends by an offset shrinking to nothing on the way.
#include "pieces/effects/rocket_effect.h"

#include "platform/game_time.h"

namespace chipfall {

float3 RocketEffect::GetNewPosition(const float3& target) {
  const float3 here = worldPosition();
  const float step = _speed * GameTime::deltaTime();
  if (!distance) {
    float bend = offset.length();
    distance = bend > 0 ? float3::Distance(here, target) / bend : 0.0f;
  } else if (*distance != 0) {
    offset = float3::MoveTowards(offset, float3{}, step / *distance);
  }
  // Close enough to land this frame: the bend is dropped so that the flight ends on the target.
  if (float3::Distance(here, target) <= step) {
    offset = float3{};
    return target;
  }
  return float3::MoveTowards(here, target + offset, step);
}

}  // namespace chipfall
