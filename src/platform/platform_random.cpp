// The platform's uniform random source: one xoshiro256** generator per thread, seedable so a
// whole game replays from one seed on every build.
#include "platform/platform_random.h"

#include <random>

namespace chipfall {
namespace {

struct Xoshiro256 {
  uint64_t s[4];
  bool seeded = false;

  static uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
  }
  static uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

  void Seed(uint64_t seed) {
    for (auto& word : s) word = SplitMix(seed);
    seeded = true;
  }
  uint64_t Next() {
    if (!seeded) {
      std::random_device device;
      Seed((static_cast<uint64_t>(device()) << 32) ^ device());
    }
    uint64_t result = Rotl(s[1] * 5, 7) * 9;
    uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 45);
    return result;
  }
};

thread_local Xoshiro256 generator;

}  // namespace

void PlatformRandom::Seed(uint64_t seed) {
  generator.Seed(seed);
}

uint64_t PlatformRandom::NextBits() {
  return generator.Next();
}

int32_t PlatformRandom::Range(int32_t min, int32_t max) {
  if (max <= min) return min;
  // Lemire's unbiased multiply-and-reject on the top 32 bits.
  uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(max) - min);
  uint64_t m = (generator.Next() >> 32) * span;
  uint32_t low = static_cast<uint32_t>(m);
  if (low < span) {
    uint32_t threshold = static_cast<uint32_t>(-span) % span;
    while (low < threshold) {
      m = (generator.Next() >> 32) * span;
      low = static_cast<uint32_t>(m);
    }
  }
  return static_cast<int32_t>(static_cast<int64_t>(min) + static_cast<int64_t>(m >> 32));
}

float PlatformRandom::Value() {
  // 24 bits over 2^24 - 1 steps reach both 0 and 1 exactly.
  return static_cast<float>(static_cast<double>(generator.Next() >> 40) / 16777215.0);
}

float PlatformRandom::Range(float min, float max) {
  float v = min + (max - min) * Value();
  // Rounding must not carry the result past either end.
  float lo = min < max ? min : max, hi = min < max ? max : min;
  return v < lo ? lo : v > hi ? hi : v;
}

}  // namespace chipfall
