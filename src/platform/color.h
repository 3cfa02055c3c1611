// An RGBA display colour with channels from 0 to 1.
#pragma once

#include <algorithm>

namespace chipfall {

struct Color {
  float r = 1.0f;  ///< red, 0..1
  float g = 1.0f;  ///< green, 0..1
  float b = 1.0f;  ///< blue, 0..1
  float a = 1.0f;  ///< opacity, 0..1

  static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
  static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

  /// Channel-wise blend; t is clamped to [0, 1].
  static constexpr Color Lerp(const Color& from, const Color& to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
            from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t};
  }

  friend constexpr bool operator==(const Color&, const Color&) = default;
};

}  // namespace chipfall
