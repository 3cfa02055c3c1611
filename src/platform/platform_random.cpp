// TEMPORARY stand-in until the framework branch lands.
#include "platform/platform_random.h"
namespace chipfall {
namespace {
thread_local uint64_t g_state = 0x9E3779B97F4A7C15ull;
uint64_t Next() {
  uint64_t z = (g_state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
}  // namespace
void PlatformRandom::Seed(uint64_t seed) { g_state = seed; }
int PlatformRandom::Range(int min, int max) {
  if (max <= min) return min;
  return min + static_cast<int>(Next() % static_cast<uint64_t>(max - min));
}
float PlatformRandom::Range(float min, float max) { return min + (max - min) * Value(); }
float PlatformRandom::Value() { return static_cast<float>((Next() >> 40) / double((1u << 24) - 1)); }
}  // namespace chipfall
