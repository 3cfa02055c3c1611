// The speed and bend settings shared by the node and rocket flights, and how they are drawn.
#pragma once

#include <string>

#include "framework/ranges.h"
#include "platform/vec.h"

namespace chipfall {

class Config;

namespace FlightSettings {

/// Reads "speed", "offsetDistace" and "offsetAngle"; a speed range that reaches 0 or below
/// fails the setting (a flight that never lands would hold the board for ever).
void Read(Config& config, FloatRange& speed, FloatRange& offsetDistace, FloatRange& offsetAngle);
/// A speed drawn from the range (platform random). A speed that is not above 0 is logged with
/// the effect's name and replaced by an arrival at once (the effect is then not seen flying).
float DrawSpeed(const FloatRange& speed, const std::string& effectName);
/// The starting bend: the unit vector to the right turned by a random angle, times a random
/// distance.
float3 DrawOffset(const FloatRange& distance, const FloatRange& angle);

/// The speed that stands for "arrive at once".
inline constexpr float instantSpeed = 1e6f;

}  // namespace FlightSettings
}  // namespace chipfall
