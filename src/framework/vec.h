// Small float vectors and colours for positions, pushes and tints.
#pragma once

#include <cmath>

namespace chipfall {

// Gives plain value types for 2D and 3D arithmetic and for colours. The operators return new
// values, and the compound forms of float3 are built on them, so a change to a basic operator
// reaches both. Nothing here clamps or checks its input, apart from normalized().
struct float2 {
  float x = 0, y = 0;
  constexpr float2() = default;
  constexpr float2(float x_, float y_) : x(x_), y(y_) {}
  constexpr float2 operator+(float2 o) const { return {x + o.x, y + o.y}; }
  constexpr float2 operator-(float2 o) const { return {x - o.x, y - o.y}; }
  constexpr float2 operator*(float k) const { return {x * k, y * k}; }
  constexpr bool operator==(const float2&) const = default;
  float magnitude() const { return std::sqrt(x * x + y * y); }
};

struct float3 {
  float x = 0, y = 0, z = 0;
  constexpr float3() = default;
  constexpr float3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  constexpr float3 operator+(const float3& o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr float3 operator-(const float3& o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr float3 operator-() const { return {-x, -y, -z}; }
  constexpr float3 operator*(float k) const { return {x * k, y * k, z * k}; }
  constexpr float3 operator/(float k) const { return {x / k, y / k, z / k}; }
  float3& operator+=(const float3& o) { return *this = *this + o; }
  float3& operator-=(const float3& o) { return *this = *this - o; }
  float3& operator*=(float k) { return *this = *this * k; }
  // Compares components exactly, with no tolerance, so results of rounded arithmetic may differ
  // from the value expected.
  constexpr bool operator==(const float3&) const = default;
  constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
  float magnitude() const { return std::sqrt(sqrMagnitude()); }
  float3 normalized() const {
    float m = magnitude();
    // A vector of length 1e-5 or less gives zero instead of a division by almost nothing, so
    // callers can't count on a unit length.
    return m > 1e-5f ? *this / m : float3{};
  }
  // t is not clamped: from 2 to 6, t = 0.25 gives 3 and t = 1.5 runs on to 8.
  static constexpr float3 Lerp(const float3& a, const float3& b, float t) {
    return a + (b - a) * t;
  }
  constexpr float2 xy() const { return {x, y}; }
};

inline constexpr float3 operator*(float k, const float3& v) { return v * k; }

/// A colour with components from 0 to 1.
struct Color {
  // The default is opaque white.
  float r = 1, g = 1, b = 1, a = 1;
  constexpr bool operator==(const Color&) const = default;
};

}  // namespace chipfall
