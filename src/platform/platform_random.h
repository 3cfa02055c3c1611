// TEMPORARY stand-in until the framework branch lands: the platform's uniform random source.
#pragma once
#include <cstdint>
namespace chipfall {
class PlatformRandom {
 public:
  static void Seed(uint64_t seed);
  static int Range(int min, int max);
  static float Range(float min, float max);
  static float Value();
};
}  // namespace chipfall
