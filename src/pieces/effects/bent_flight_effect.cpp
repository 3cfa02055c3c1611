// The base of the bent strike flights: their speed and bend settings, drawn once per strike,
// and the trail left after landing.
#include "pieces/effects/bent_flight_effect.h"

#include "framework/config.h"
#include "pieces/effects/flight_settings.h"

namespace chipfall {

void BentFlightEffect::Configure(Config& c) {
  StrikeEffect::Configure(c);
  FlightSettings::Read(c, speed, offsetDistace, offsetAngle);
  c.Value("trail", trail);
}

void BentFlightEffect::Initialize() {
  StrikeEffect::Initialize();
  _speed = FlightSettings::DrawSpeed(speed, name);
  offset = FlightSettings::DrawOffset(offsetDistace, offsetAngle);
}

Routine BentFlightEffect::Death() {
  if (trail > 0) co_yield Wait::Seconds{trail};
}

}  // namespace chipfall
