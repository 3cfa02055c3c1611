// Small float vectors for positions, offsets and velocities on the board and in the scene.
#pragma once

#include <algorithm>
#include <cmath>

namespace chipfall {

// Small value types whose arithmetic works component by component and returns a new value, with
// the compound operators written through the binary ones so both forms agree. Length, distance and
// normalizing all rest on the squared magnitude, and the clamped blend limits its factor before
// handing over to the unclamped one. Scalar division does not test its divisor, so the code here
// that divides by a length checks that length first.
struct float2 {
  float x = 0.0f;
  float y = 0.0f;

  constexpr float2() = default;
  constexpr float2(float x_, float y_) : x(x_), y(y_) {}

  constexpr float2 operator+(const float2& o) const { return {x + o.x, y + o.y}; }
  constexpr float2 operator-(const float2& o) const { return {x - o.x, y - o.y}; }
  constexpr float2 operator-() const { return {-x, -y}; }
  constexpr float2 operator*(float k) const { return {x * k, y * k}; }
  constexpr float2 operator/(float k) const { return {x / k, y / k}; }
  friend constexpr float2 operator*(float k, const float2& v) { return v * k; }
  constexpr float2& operator+=(const float2& o) { return *this = *this + o; }
  constexpr float2& operator-=(const float2& o) { return *this = *this - o; }
  constexpr float2& operator*=(float k) { return *this = *this * k; }
  // Exact comparison of both components with no tolerance, so values reached by different
  // roundings can differ.
  friend constexpr bool operator==(const float2&, const float2&) = default;

  // Needs no square root, which keeps it constexpr and is enough for comparing distances: (3, 4)
  // gives 25, where length() gives 5.
  constexpr float sqrMagnitude() const { return x * x + y * y; }
  float length() const { return std::sqrt(sqrMagnitude()); }
  /// Unit vector in the same direction; zero for a (near) zero vector.
  float2 normalized() const {
    float len = length();
    // (3, 4) has length 5 and gives (0.6, 0.8). A NaN length fails the comparison too and gives
    // the zero vector.
    return len > 1e-5f ? *this / len : float2{};
  }
  static constexpr float Dot(const float2& a, const float2& b) { return a.x * b.x + a.y * b.y; }
  static float Distance(const float2& a, const float2& b) { return (a - b).length(); }
  /// Blend from a to b; t is clamped to [0, 1].
  static constexpr float2 Lerp(const float2& a, const float2& b, float t) {
    return LerpUnclamped(a, b, std::clamp(t, 0.0f, 1.0f));
  }
  // A t outside [0, 1] runs on along the line: from x = 2 to x = 6, t = 1.5 gives 8.
  static constexpr float2 LerpUnclamped(const float2& a, const float2& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
  }
};

struct float3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  constexpr float3() = default;
  constexpr float3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
  // Explicit, so a float2 never turns into a float3 unnoticed; z has to be chosen or knowingly
  // left at 0.
  constexpr explicit float3(const float2& v, float z_ = 0.0f) : x(v.x), y(v.y), z(z_) {}

  static constexpr float3 zero() { return {0.0f, 0.0f, 0.0f}; }
  static constexpr float3 one() { return {1.0f, 1.0f, 1.0f}; }
  static constexpr float3 right() { return {1.0f, 0.0f, 0.0f}; }
  static constexpr float3 up() { return {0.0f, 1.0f, 0.0f}; }

  constexpr float2 xy() const { return {x, y}; }

  constexpr float3 operator+(const float3& o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr float3 operator-(const float3& o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr float3 operator-() const { return {-x, -y, -z}; }
  constexpr float3 operator*(float k) const { return {x * k, y * k, z * k}; }
  constexpr float3 operator/(float k) const { return {x / k, y / k, z / k}; }
  friend constexpr float3 operator*(float k, const float3& v) { return v * k; }
  constexpr float3& operator+=(const float3& o) { return *this = *this + o; }
  constexpr float3& operator-=(const float3& o) { return *this = *this - o; }
  constexpr float3& operator*=(float k) { return *this = *this * k; }
  constexpr float3& operator/=(float k) { return *this = *this / k; }
  friend constexpr bool operator==(const float3&, const float3&) = default;

  // z counts as well; for a distance in the plane alone, take xy() first.
  constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
  float length() const { return std::sqrt(sqrMagnitude()); }
  /// Unit vector in the same direction; zero for a (near) zero vector.
  float3 normalized() const {
    float len = length();
    return len > 1e-5f ? *this / len : float3{};
  }
  static constexpr float Dot(const float3& a, const float3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
  }
  static float Distance(const float3& a, const float3& b) { return (a - b).length(); }
  /// Blend from a to b; t is clamped to [0, 1].
  static constexpr float3 Lerp(const float3& a, const float3& b, float t) {
    return LerpUnclamped(a, b, std::clamp(t, 0.0f, 1.0f));
  }
  static constexpr float3 LerpUnclamped(const float3& a, const float3& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
  }
  /// Moves `current` toward `target` by at most `maxDelta`, never past it.
  static float3 MoveTowards(const float3& current, const float3& target, float maxDelta) {
    float3 delta = target - current;
    float dist = delta.length();
    // Returning `target` itself makes the arrival exact, so a later == against it holds. The zero
    // test matters when maxDelta is negative: the first test then fails even at distance 0, and
    // the division below would give NaN.
    if (dist <= maxDelta || dist == 0.0f) return target;
    // From the origin toward (3, 4, 0) with maxDelta 2, dist is 5 and the result is (1.2, 1.6, 0).
    return current + delta / dist * maxDelta;
  }
};

}  // namespace chipfall
