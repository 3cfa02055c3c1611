// The platform's uniform random source: one xoshiro256** generator per thread, seedable so a
// whole game replays from one seed on every build.
#pragma once

#include <cstdint>

namespace chipfall {

class PlatformRandom {
 public:
  /// Restarts this thread's sequence from `seed`. A thread that never seeds starts from a
  /// seed taken from the operating system's entropy source on first use.
  static void Seed(uint64_t seed);
  /// Uniform integer in [min, max); min when max <= min.
  static int32_t Range(int32_t min, int32_t max);
  /// Uniform float in [min, max], both ends included.
  static float Range(float min, float max);
  /// Uniform float in [0, 1], both ends included.
  static float Value();
  /// Next raw 64 bits of this thread's sequence.
  static uint64_t NextBits();
};

}  // namespace chipfall
