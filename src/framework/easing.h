// Easing curves for animations: functions of t in [0, 1] that start at 0 and end at 1.
#pragma once

#include <cmath>

namespace chipfall::EasingFunctions {

// Each family has an "in" curve that starts slowly, an "out" curve that is its mirror image, 1 -
// in(1 - t), and an "in-out" curve that joins two halves at t = 0.5. The polynomial curves do not
// clamp t; the elastic ones do.
constexpr float linear(float t) {
  return t;
}
constexpr float easeInQuad(float t) {
  return t * t;
}
constexpr float easeOutQuad(float t) {
  return t * (2 - t);
}
constexpr float easeInOutQuad(float t) {
  return t < 0.5f ? 2 * t * t : (4 - 2 * t) * t - 1;
}
constexpr float easeInCubic(float t) {
  return t * t * t;
}
constexpr float easeOutCubic(float t) {
  return (t - 1) * (t - 1) * (t - 1) + 1;
}
constexpr float easeInOutCubic(float t) {
  // Both halves meet at t = 0.5: 4 * 0.125 = 0.5 and -0.5 * 1 + 1 = 0.5.
  return t < 0.5f ? 4 * t * t * t : (t - 1) * (2 * t - 2) * (2 * t - 2) + 1;
}
constexpr float easeInQuart(float t) {
  return t * t * t * t;
}
constexpr float easeOutQuart(float t) {
  float u = t - 1;
  return 1 - u * u * u * u;
}
constexpr float easeInOutQuart(float t) {
  float u = t - 1;
  return t < 0.5f ? 8 * t * t * t * t : 1 - 8 * u * u * u * u;
}
constexpr float easeInQuint(float t) {
  return t * t * t * t * t;
}
constexpr float easeOutQuint(float t) {
  float u = t - 1;
  // An odd power keeps the negative sign of u, so the term is added; the even power in
  // easeOutQuart is subtracted.
  return 1 + u * u * u * u * u;
}
constexpr float easeInOutQuint(float t) {
  float u = t - 1;
  return t < 0.5f ? 16 * t * t * t * t * t : 1 + 16 * u * u * u * u * u;
}

// Elastic curves overshoot and ring around the end value (or the start value for "in").
namespace detail {
inline constexpr float kElasticPeriod = 2.0f * 3.14159265f / 3.0f;
inline constexpr float kElasticPeriodInOut = 2.0f * 3.14159265f / 4.5f;
}  // namespace detail

inline float easeInElastic(float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * detail::kElasticPeriod);
}
inline float easeOutElastic(float t) {
  if (t <= 0) return 0;
  // The formula alone would end at about 1.0005 (1 + 0.5 / 1024).
  if (t >= 1) return 1;
  return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * detail::kElasticPeriod) + 1;
}
inline float easeInOutElastic(float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  // At t = 0.5 the angle is -1.125 * 80 = -90 degrees, so s = -1 and both branches give 0.5.
  float s = std::sin((20 * t - 11.125f) * detail::kElasticPeriodInOut);
  return t < 0.5f ? -(std::pow(2.0f, 20 * t - 10) * s) / 2
                  : std::pow(2.0f, -20 * t + 10) * s / 2 + 1;
}

}  // namespace chipfall::EasingFunctions
