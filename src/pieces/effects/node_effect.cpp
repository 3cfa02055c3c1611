// A strike on a curved flight of fixed duration: it bends sideways and lands after 1 / speed s.
#include "pieces/effects/node_effect.h"

#include <algorithm>
#include <cmath>

#include "framework/config.h"
#include "pieces/effects/flight_settings.h"
#include "platform/game_time.h"
#include "platform/platform_random.h"

namespace chipfall {

void NodeEffect::Configure(Config& c) {
  StrikeEffect::Configure(c);
  FlightSettings::Read(c, speed, offsetDistace, offsetAngle);
  c.Value("trail", trail);
}

void NodeEffect::Initialize() {
  StrikeEffect::Initialize();
  _speed = FlightSettings::DrawSpeed(speed, name);
  offset = FlightSettings::DrawOffset(offsetDistace, offsetAngle);
}

float3 NodeEffect::GetNewPosition(const float3& target) {
  time = std::max(0.0f, time - GameTime::deltaTime() * _speed);
  float3 p = target + offset * time;
  return p + (startPosition - p) * std::clamp(time, 0.0f, 1.0f);
}

Routine NodeEffect::Death() {
  if (trail > 0) co_yield Wait::Seconds{trail};
}

}  // namespace chipfall
