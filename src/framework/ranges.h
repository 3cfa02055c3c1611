// Integer and decimal value ranges with the "(min,max)" text form used in configuration.
#pragma once

#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>

namespace chipfall {

/// Two integers stored as given (either may be the larger); Min/Max give the ordered ends.
struct IntRange {
  int32_t min = 0;
  int32_t max = 0;

  constexpr IntRange() = default;
  constexpr IntRange(int32_t min_, int32_t max_) : min(min_), max(max_) {}
  /// (n, n)
  constexpr IntRange(int32_t n) : min(n), max(n) {}  // NOLINT: implicit by design

  constexpr int32_t Min() const { return min < max ? min : max; }
  constexpr int32_t Max() const { return min < max ? max : min; }
  /// |max - min|
  constexpr int64_t interval() const { return static_cast<int64_t>(Max()) - Min(); }
  /// Number of integers in the range: |max - min| + 1.
  constexpr int64_t count() const { return interval() + 1; }
  constexpr bool IsInRange(int32_t v) const { return Min() <= v && v <= Max(); }
  /// min + (max - min) * clamp(t, 0, 1) rounded half to even, in the stored order of the ends.
  int32_t Lerp(float t) const;
  constexpr IntRange GetClone() const { return *this; }

  /// "(min,max)" with the ends as stored.
  std::string ToString() const;
  /// Reads the first "(digits,digits)" anywhere in the text; throws FormatError without one.
  static IntRange Parse(std::string_view text);

  /// Walks Min, Min + 1, ..., Max.
  class iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = int32_t;
    using difference_type = std::ptrdiff_t;
    using pointer = const int32_t*;
    using reference = int32_t;
    constexpr iterator() = default;
    constexpr explicit iterator(int64_t v) : v_(v) {}
    constexpr int32_t operator*() const { return static_cast<int32_t>(v_); }
    constexpr iterator& operator++() {
      ++v_;
      return *this;
    }
    constexpr iterator operator++(int) {
      iterator old = *this;
      ++v_;
      return old;
    }
    friend constexpr bool operator==(const iterator&, const iterator&) = default;

   private:
    int64_t v_ = 0;
  };
  constexpr iterator begin() const { return iterator(Min()); }
  constexpr iterator end() const { return iterator(static_cast<int64_t>(Max()) + 1); }

  friend constexpr bool operator==(const IntRange&, const IntRange&) = default;
};

/// Two floats stored as given (either may be the larger).
struct FloatRange {
  float min = 0.0f;
  float max = 0.0f;

  constexpr FloatRange() = default;
  constexpr FloatRange(float min_, float max_) : min(min_), max(max_) {}
  /// (v, v)
  constexpr FloatRange(float v) : min(v), max(v) {}  // NOLINT: implicit by design

  constexpr float interval() const { return max > min ? max - min : min - max; }
  constexpr bool IsInRange(float v) const {
    return (min < max ? min : max) <= v && v <= (min < max ? max : min);
  }
  /// min + (max - min) * clamp(t, 0, 1)
  constexpr float Lerp(float t) const {
    t = t < 0.0f ? 0.0f : t > 1.0f ? 1.0f : t;
    return min + (max - min) * t;
  }
  constexpr FloatRange GetClone() const { return *this; }

  /// "(min,max)" with each end in its shortest round-trip form.
  std::string ToString() const;
  /// Reads the first "(decimal,decimal)" anywhere in the text (non-negative decimals such as
  /// 0.5, .5 or 12); throws FormatError without one.
  static FloatRange Parse(std::string_view text);

  friend constexpr bool operator==(const FloatRange&, const FloatRange&) = default;
};

}  // namespace chipfall
