// The seeded pseudo-random generator whose sequence depends only on its seed.
#include "framework/urandom.h"

#include <cmath>
#include <limits>
#include <optional>

#include "framework/utf8.h"
#include "platform/platform_random.h"

namespace chipfall {
namespace {

// 32-bit wrap-around of a * x + c.
constexpr int32_t Step(int32_t x) {
  // Unsigned arithmetic makes the wrap-around defined; the same product in int32_t could overflow,
  // which is undefined.
  return static_cast<int32_t>(static_cast<uint32_t>(URandom::a) * static_cast<uint32_t>(x) +
                              static_cast<uint32_t>(URandom::c));
}

int32_t PlatformSeed() {
  return PlatformRandom::Range(std::numeric_limits<int32_t>::min(),
                               std::numeric_limits<int32_t>::max());
}

int32_t FloorToInt(float v) {
  double f = std::floor(static_cast<double>(v));
  // Written as a negated test so that NaN also ends here, before the cast that could not represent
  // it.
  if (!(f > -2147483649.0)) return std::numeric_limits<int32_t>::min();
  if (f >= 2147483648.0) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(f);
}

// Stays empty until main() is first called, so no seed is drawn before then.
thread_local std::optional<URandom> mainInstance;

}  // namespace

URandom::URandom() : URandom(PlatformSeed()) {}

URandom& URandom::main() {
  if (!mainInstance) mainInstance.emplace();
  return *mainInstance;
}

void URandom::ResetMain() {
  // Destroys the object, so a reference kept from an earlier main() must not be used afterwards.
  mainInstance.reset();
}

int32_t URandom::NextX(std::string_view key) {
  if (key.empty()) {
    // The remainder keeps the sign of the wrapped step, so the state may be negative.
    last_ = Step(last_) % m;
    return last_;
  }
  return static_cast<int32_t>(static_cast<uint32_t>(seed_) + static_cast<uint32_t>(GetCode(key)));
}

float URandom::Value(std::string_view key) {
  int32_t x = NextX(key);
  // With seed 1 and no key the state becomes 68520, its step wraps to -103051160, the remainder is
  // -146392 and the result is about 0.4495.
  float r = std::fmod(static_cast<float>(Step(x)), static_cast<float>(m)) / static_cast<float>(m);
  return std::fabs(r);
}

float URandom::Range(float min, float max, std::string_view key) {
  float lo = min < max ? min : max, hi = min < max ? max : min;
  return lo + (hi - lo) * Value(key);
}

int32_t URandom::Range(int32_t min, int32_t max, std::string_view key) {
  int32_t lo = min < max ? min : max, hi = min < max ? max : min;
  int32_t span = static_cast<int32_t>(static_cast<uint32_t>(hi) + 1u - static_cast<uint32_t>(lo));
  // For 1 to 6 the span is 6, so a Value of 0.4495 gives 3.697 and then 3. Flooring rather than
  // truncating keeps the steps even below zero: -2.3 goes to -3.
  return FloorToInt(static_cast<float>(lo) + static_cast<float>(span) * Value(key));
}

int32_t URandom::Seed(std::string_view key) {
  return Step(NextX(key)) % m;
}

int32_t URandom::GetCode(std::string_view key) {
  uint32_t h1 = 5381, h2 = 5381;
  size_t index = 0;
  bool stopped = false;
  ForEachUtf16Unit(key, [&](char16_t unit) {
    // The walk over the key goes on to its end, so the flag makes the units after a zero unit
    // count for nothing.
    if (stopped || unit == 0) {
      stopped = true;
      return;
    }
    if (index % 2 == 0)
      h1 = (h1 * 33u) ^ unit;
    else
      h2 = (h2 * 33u) ^ unit;
    ++index;
  });
  int32_t h = static_cast<int32_t>(h1 + h2 * 1566083941u);
  int32_t r = h % 9651348;
  float fr = static_cast<float>(r);
  // The rounding of this float product is part of the code: computing it in double or in integers
  // would change the values drawn for keys.
  float cube = fr * fr * fr;
  return static_cast<int32_t>(std::fmod(static_cast<double>(cube), 7645289.0));
}

}  // namespace chipfall
