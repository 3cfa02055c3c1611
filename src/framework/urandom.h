// The seeded pseudo-random generator whose sequence depends only on its seed.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "framework/ranges.h"

namespace chipfall {

/// A small linear congruential generator. All integer steps are 32-bit with wrap-around; a key
/// gives a value derived from the seed and the key without moving the state.
class URandom {
 public:
  static constexpr int32_t m = 325648;  ///< modulus
  static constexpr int32_t c = 270312;  ///< increment
  static constexpr int32_t a = 123856;  ///< multiplier

  /// A value with its weight for weighted choice.
  template <typename T>
  struct Event {
    T info;
    float probability = 0.0f;
  };

  explicit URandom(int32_t seed) : seed_(seed), last_(seed) {}
  /// Seeded from the platform generator, like main().
  URandom();

  /// This thread's shared instance, made on first use with a seed from the platform generator.
  static URandom& main();
  /// Drops this thread's shared instance; the next main() draws a new seed (used after
  /// reseeding the platform generator so a replay starts from the same state).
  static void ResetMain();

  int32_t seed() const { return seed_; }
  /// The generator state.
  int32_t last() const { return last_; }

  /// In [0, 1). Without a key (empty) the state advances one step first.
  float Value(std::string_view key = {});
  bool Chance(float probability, std::string_view key = {}) { return Value(key) < probability; }
  /// Between the smaller and the larger of the two.
  float Range(float min, float max, std::string_view key = {});
  /// An integer from the smaller to the larger of the two, both ends included.
  int32_t Range(int32_t min, int32_t max, std::string_view key = {});
  float Range(const FloatRange& r, std::string_view key = {}) { return Range(r.min, r.max, key); }
  int32_t Range(const IntRange& r, std::string_view key = {}) { return Range(r.min, r.max, key); }
  /// A seed for another generator; advances the state when there is no key.
  int32_t Seed(std::string_view key = {});
  URandom NewRandom(std::string_view key = {}) { return URandom(Seed(key)); }

  /// The number a key adds to the seed; the key's UTF-16 code units are hashed.
  static int32_t GetCode(std::string_view key);

  /// Weighted choice; nullptr for an empty list.
  template <typename T>
  const T* ValueByProbability(const std::vector<Event<T>>& values, std::string_view key = {}) {
    if (values.empty()) return nullptr;
    float sum = 0.0f;
    for (const auto& e : values) sum += e.probability;
    float r = Range(0.0f, sum, key);
    for (const auto& e : values) {
      r -= e.probability;
      if (r <= 0.0f) return &e.info;
    }
    return &values.back().info;
  }
  /// Uniform choice; nullptr for no values.
  template <typename T>
  const T* ValueRange(std::string_view key, std::span<const T> values) {
    if (values.empty()) return nullptr;
    return &values[static_cast<size_t>(Range(0, static_cast<int32_t>(values.size()) - 1, key))];
  }

 private:
  int32_t NextX(std::string_view key);

  int32_t seed_;
  int32_t last_;
};

}  // namespace chipfall
