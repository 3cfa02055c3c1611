// Speed of number text: writing and reading floats and doubles of the kinds that profiles,
// levels and reports hold (whole numbers, a few decimals) and of any bit pattern.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "framework/number_text.h"
#include "platform/float_chars.h"

namespace chipfall {
namespace {

// Every source must return exactly this many values, because the items-per-second figures multiply
// the iterations by it instead of by the vector's size.
constexpr int kValues = 1024;

// Whole numbers, quarters and a few decimals, as game data has them.
std::vector<double> ShortValues() {
  std::vector<double> values;
  for (int i = 0; i < kValues; ++i) {
    // The four kinds alternate, so neighbouring values differ in shape: i = 4, 5, 6, 7 give 4,
    // 1.25, 5 and 0.007. Quarters are exact in binary, while most thousandths are not.
    switch (i % 4) {
      case 0:
        values.push_back(i);
        break;
      case 1:
        values.push_back(i * 0.25);
        break;
      case 2:
        values.push_back(i * 0.75 + 0.5);
        break;
      default:
        values.push_back(static_cast<double>(i) / 1000.0);
        break;
    }
  }
  return values;
}

// Finite values of random bits: long digit strings over the whole exponent range.
std::vector<double> RandomBitValues() {
  std::mt19937_64 random(11);
  std::vector<double> values;
  // Loops on the size, not on a count of draws, because infinities and NaNs are dropped; about one
  // bit pattern in 2048 is one of these.
  while (values.size() < kValues) {
    const uint64_t bits = random();
    double d;
    // Copying the bytes is the defined way to view an integer's bits as a double; a pointer cast
    // would break the aliasing rules.
    std::memcpy(&d, &bits, sizeof d);
    if (std::isfinite(d)) values.push_back(d);
  }
  return values;
}

// Values in [0, 1) of full precision, as a computed ratio has.
std::vector<double> RandomUnitValues() {
  // The seed fixes the engine's output, but the standard leaves the distribution's algorithm open,
  // so another standard library may turn the same draws into other values.
  std::mt19937_64 random(12);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  std::vector<double> values;
  for (int i = 0; i < kValues; ++i) values.push_back(unit(random));
  return values;
}

// Times writing into one reused stack buffer. The values are converted to T before the loop, so
// neither that conversion nor any allocation of the vector is part of the figure.
template <typename T>
void WriteAll(benchmark::State& state, const std::vector<double>& source) {
  std::vector<T> values(source.begin(), source.end());
  char buffer[64];
  for (auto _ : state) {
    for (T v : values) {
      std::to_chars_result r;
      if constexpr (std::is_same_v<T, float>)
        r = FloatToChars(buffer, buffer + sizeof buffer, v);
      else
        r = DoubleToChars(buffer, buffer + sizeof buffer, v);
      benchmark::DoNotOptimize(r.ptr);
    }
  }
  // One iteration covers the whole vector; counting items gives the rate per number.
  state.SetItemsProcessed(state.iterations() * kValues);
}

void BM_WriteDoubleShort(benchmark::State& state) {
  WriteAll<double>(state, ShortValues());
}
BENCHMARK(BM_WriteDoubleShort);

void BM_WriteFloatShort(benchmark::State& state) {
  WriteAll<float>(state, ShortValues());
}
BENCHMARK(BM_WriteFloatShort);

void BM_WriteDoubleUnit(benchmark::State& state) {
  WriteAll<double>(state, RandomUnitValues());
}
BENCHMARK(BM_WriteDoubleUnit);

void BM_WriteDoubleRandomBits(benchmark::State& state) {
  WriteAll<double>(state, RandomBitValues());
}
BENCHMARK(BM_WriteDoubleRandomBits);

void BM_WriteFloatRandomBits(benchmark::State& state) {
  WriteAll<float>(state, RandomBitValues());
}
BENCHMARK(BM_WriteFloatRandomBits);

// Appends all the numbers to one string. Clearing it normally keeps its capacity, so after the
// first pass the loop measures formatting and copying rather than growth of the string.
void BM_AppendDoubleShort(benchmark::State& state) {
  const std::vector<double> values = ShortValues();
  std::string out;
  for (auto _ : state) {
    out.clear();
    for (double v : values) AppendDouble(out, v);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * kValues);
}
BENCHMARK(BM_AppendDoubleShort);

// The texts come from the project's own writers, untimed, so the reading figures also depend on
// the form those writers choose: a change there changes the input here.
template <typename T>
void ReadAll(benchmark::State& state, const std::vector<double>& source) {
  std::vector<std::string> texts;
  char buffer[64];
  for (double d : source) {
    // An ordinary conditional is enough here, since both calls compile for either T. The reader
    // below gets v itself, of type T, so there the unused branch must be discarded at compile
    // time.
    auto r = std::is_same_v<T, float>
                 ? FloatToChars(buffer, buffer + sizeof buffer, static_cast<float>(d))
                 : DoubleToChars(buffer, buffer + sizeof buffer, d);
    // The text ends at r.ptr and the string is built from that range, so no terminating zero is
    // needed in the buffer.
    texts.emplace_back(buffer, r.ptr);
  }
  for (auto _ : state) {
    for (const std::string& t : texts) {
      T v = 0;
      if constexpr (std::is_same_v<T, float>)
        FloatFromChars(t.data(), t.data() + t.size(), v);
      else
        DoubleFromChars(t.data(), t.data() + t.size(), v);
      benchmark::DoNotOptimize(v);
    }
  }
  state.SetItemsProcessed(state.iterations() * kValues);
}

void BM_ReadDoubleShort(benchmark::State& state) {
  ReadAll<double>(state, ShortValues());
}
BENCHMARK(BM_ReadDoubleShort);

void BM_ReadFloatShort(benchmark::State& state) {
  ReadAll<float>(state, ShortValues());
}
BENCHMARK(BM_ReadFloatShort);

// Compared with BM_ReadDoubleShort, this shows what values without a short decimal form cost the
// reader.
void BM_ReadDoubleUnit(benchmark::State& state) {
  ReadAll<double>(state, RandomUnitValues());
}
BENCHMARK(BM_ReadDoubleUnit);

}  // namespace
}  // namespace chipfall

BENCHMARK_MAIN();
