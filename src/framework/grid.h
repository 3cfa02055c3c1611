// Board coordinates (int2), slot rectangles (area) and the eight grid directions (Side).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace chipfall {

/// A grid direction; values run counter-clockwise from Right in eighths of a turn, even values
/// are the straight sides.
enum class Side : int32_t {
  Null = -1,
  Right = 0,
  TopRight = 1,
  Top = 2,
  TopLeft = 3,
  Left = 4,
  BottomLeft = 5,
  Bottom = 6,
  BottomRight = 7,
};

/// A slot coordinate: x grows to the right, y upwards.
struct int2 {
  int32_t x = 0;
  int32_t y = 0;

  constexpr int2() = default;
  constexpr int2(int32_t x_, int32_t y_) : x(x_), y(y_) {}

  static const int2 zero;
  static const int2 right;
  static const int2 up;
  static const int2 left;
  static const int2 down;
  static const int2 one;

  constexpr int2 operator+(const int2& o) const { return {x + o.x, y + o.y}; }
  constexpr int2 operator-(const int2& o) const { return {x - o.x, y - o.y}; }
  constexpr int2 operator-() const { return {-x, -y}; }
  constexpr int2 operator*(int32_t k) const { return {x * k, y * k}; }
  friend constexpr int2 operator*(int32_t k, const int2& a) { return a * k; }
  constexpr int2 operator+(Side side) const;
  constexpr int2& operator+=(const int2& o) { return *this = *this + o; }
  constexpr int2& operator-=(const int2& o) { return *this = *this - o; }
  constexpr int2& operator+=(Side side) { return *this = *this + side; }

  friend constexpr bool operator==(const int2&, const int2&) = default;
  /// Orders by x, then y (for ordered maps and stable sorting).
  friend constexpr bool operator<(const int2& a, const int2& b) {
    return a.x != b.x ? a.x < b.x : a.y < b.y;
  }

  /// Steps between the two slots moving only straight.
  constexpr int32_t FourSideDistanceTo(const int2& o) const { return Abs(x - o.x) + Abs(y - o.y); }
  /// Steps between the two slots when diagonal moves are allowed.
  constexpr int32_t EightSideDistanceTo(const int2& o) const {
    int32_t dx = Abs(x - o.x), dy = Abs(y - o.y);
    return dx > dy ? dx : dy;
  }

  /// "(x, y)", the form used by level files and the session save.
  std::string ToString() const;
  /// Reads the first "(x, y)" coordinate anywhere in the text (blanks allowed after the comma);
  /// throws FormatError when there is none.
  static int2 Parse(std::string_view text);

 private:
  static constexpr int32_t Abs(int32_t v) { return v < 0 ? -v : v; }
};

inline constexpr int2 int2::zero{0, 0};
inline constexpr int2 int2::right{1, 0};
inline constexpr int2 int2::up{0, 1};
inline constexpr int2 int2::left{-1, 0};
inline constexpr int2 int2::down{0, -1};
inline constexpr int2 int2::one{1, 1};

/// A rectangle of slots: `position` is its bottom-left slot, `size` its width and height.
/// All derived bounds are inclusive.
struct area {
  int2 position;
  int2 size{1, 1};

  constexpr area() = default;
  constexpr explicit area(const int2& position_) : position(position_) {}
  constexpr area(const int2& position_, const int2& size_) : position(position_), size(size_) {}

  constexpr int32_t left() const { return position.x; }
  constexpr int32_t down() const { return position.y; }
  constexpr int32_t right() const { return position.x + size.x - 1; }
  constexpr int32_t up() const { return position.y + size.y - 1; }
  constexpr int32_t width() const { return size.x; }
  constexpr int32_t height() const { return size.y; }

  constexpr bool IsItInclude(const int2& p) const {
    return left() <= p.x && p.x <= right() && down() <= p.y && p.y <= up();
  }
  /// True when `other` lies wholly inside this rectangle.
  constexpr bool IsItInclude(const area& other) const {
    return other.left() >= left() && other.down() >= down() && other.right() <= right() &&
           other.up() <= up();
  }
  /// Every slot, column by column: x from left to right, within a column y from down to up.
  std::vector<int2> GetPoints() const;

  friend constexpr bool operator==(const area&, const area&) = default;
};

namespace Utils {

inline constexpr std::array<Side, 8> allSides = {Side::Right,   Side::TopRight,   Side::Top,
                                                 Side::TopLeft, Side::Left,       Side::BottomLeft,
                                                 Side::Bottom,  Side::BottomRight};
inline constexpr std::array<Side, 4> straightSides = {Side::Right, Side::Top, Side::Left,
                                                      Side::Bottom};
inline constexpr std::array<Side, 4> slantedSides = {Side::TopRight, Side::TopLeft,
                                                     Side::BottomLeft, Side::BottomRight};

/// The side `steps` eighths of a turn counter-clockwise (negative steps turn clockwise):
/// (side + steps) modulo 8 into 0..7.
constexpr Side RotateSide(Side side, int32_t steps) {
  int64_t v = (static_cast<int64_t>(side) + steps) % 8;
  return static_cast<Side>(v < 0 ? v + 8 : v);
}
/// The opposite side: (side + 4) modulo 8.
constexpr Side MirrorSide(Side side) {
  return RotateSide(side, 4);
}
constexpr bool IsStraight(Side side) {
  return side == Side::Right || side == Side::Top || side == Side::Left || side == Side::Bottom;
}
constexpr int32_t X(Side side) {
  switch (side) {
    case Side::Right:
    case Side::TopRight:
    case Side::BottomRight:
      return 1;
    case Side::Left:
    case Side::TopLeft:
    case Side::BottomLeft:
      return -1;
    default:
      return 0;
  }
}
constexpr int32_t Y(Side side) {
  switch (side) {
    case Side::Top:
    case Side::TopRight:
    case Side::TopLeft:
      return 1;
    case Side::Bottom:
    case Side::BottomLeft:
    case Side::BottomRight:
      return -1;
    default:
      return 0;
  }
}
constexpr int2 ToInt2(Side side) {
  return {X(side), Y(side)};
}
/// Right, Left or Null: the horizontal part of the side.
constexpr Side Horizontal(Side side) {
  int32_t x = X(side);
  return x > 0 ? Side::Right : x < 0 ? Side::Left : Side::Null;
}
/// Top, Bottom or Null: the vertical part of the side.
constexpr Side Vertical(Side side) {
  int32_t y = Y(side);
  return y > 0 ? Side::Top : y < 0 ? Side::Bottom : Side::Null;
}
/// Degrees counter-clockwise from the x axis; 0 for Null.
constexpr float ToAngle(Side side) {
  return side == Side::Null ? 0.0f : static_cast<float>(static_cast<int32_t>(side)) * 45.0f;
}

}  // namespace Utils

constexpr int2 int2::operator+(Side side) const {
  return *this + Utils::ToInt2(side);
}

}  // namespace chipfall

template <>
struct std::hash<chipfall::int2> {
  size_t operator()(const chipfall::int2& p) const noexcept {
    uint64_t v =
        (static_cast<uint64_t>(static_cast<uint32_t>(p.x)) << 32) | static_cast<uint32_t>(p.y);
    v ^= v >> 33;
    v *= 0xff51afd7ed558ccdULL;
    v ^= v >> 33;
    return static_cast<size_t>(v);
  }
};
