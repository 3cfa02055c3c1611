// The speed and bend settings shared by the node and rocket flights, and how they are drawn.
#include "pieces/effects/flight_settings.h"

#include <cmath>

#include "board/effect.h"
#include "framework/config.h"
#include "platform/log.h"
#include "platform/platform_random.h"

namespace chipfall::FlightSettings {

// Turns the ranges of a bent flight into one speed and one bend vector. Read reports a bad speed
// range but leaves its values as they are, so DrawSpeed checks again before drawing. Both draws
// sort the ends, so a range written backwards still works.
void Read(Config& c, FloatRange& speed, FloatRange& offsetDistace, FloatRange& offsetAngle) {
  StrikeEffect::RangeValue(c, "speed", speed);
  StrikeEffect::RangeValue(c, "offsetDistace", offsetDistace);
  StrikeEffect::RangeValue(c, "offsetAngle", offsetAngle);
  if (std::min(speed.min, speed.max) <= 0)
    c.Fail("setting \"speed\": " + speed.ToString() +
           " must be above 0 at both ends (a strike with no speed never lands)");
}

float DrawSpeed(const FloatRange& speed, const std::string& effectName) {
  // A NaN end can slip past the comparison with 0, so both ends are also tested for being finite.
  if (std::min(speed.min, speed.max) <= 0 || !std::isfinite(speed.min) ||
      !std::isfinite(speed.max)) {
    Log::Error("Effect \"" + effectName + "\": speed " + speed.ToString() +
               " is not above 0; the strike lands at once");
    return instantSpeed;
  }
  return PlatformRandom::Range(std::min(speed.min, speed.max), std::max(speed.min, speed.max));
}

float3 DrawOffset(const FloatRange& distance, const FloatRange& angle) {
  // No bend also means no random draw.
  if (distance.min == 0 && distance.max == 0) return float3{};
  float degrees =
      PlatformRandom::Range(std::min(angle.min, angle.max), std::max(angle.min, angle.max));
  float length = PlatformRandom::Range(std::min(distance.min, distance.max),
                                       std::max(distance.min, distance.max));
  float radians = degrees * 3.14159265f / 180.0f;
  // An angle of 90 and a length of 2 give about (0, 2, 0).
  return float3{std::cos(radians), std::sin(radians), 0} * length;
}

}  // namespace chipfall::FlightSettings
