// Speed of the framework hot paths: coordinate and range text, JSON reading and writing, and
// both random sources.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "framework/grid.h"
#include "framework/json.h"
#include "framework/ranges.h"
#include "framework/urandom.h"
#include "framework/utils.h"
#include "platform/platform_random.h"

namespace chipfall {
namespace {

// The coordinate texts of a 9x9 level: one per slot, as level files hold them.
std::vector<std::string> LevelCoordinates() {
  std::vector<std::string> texts;
  for (int x = 0; x < 9; ++x)
    for (int y = 0; y < 9; ++y) texts.push_back(int2(x, y).ToString());
  return texts;
}

// One iteration parses all 81 texts, so the time shown is for a whole board, not one coordinate.
// The sum of x, 9 * (0 + ... + 8) = 324, uses each result.
void BM_Int2Parse9x9(benchmark::State& state) {
  auto texts = LevelCoordinates();
  for (auto _ : state) {
    int sum = 0;
    for (const auto& t : texts) sum += int2::Parse(t).x;
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_Int2Parse9x9);

void BM_IntRangeParse(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(IntRange::Parse("value=(12,345)"));
}
BENCHMARK(BM_IntRangeParse);

// Text shared by the reading and the writing benchmark: 200 nested level records that mix whole
// and fractional numbers. Level 1, for example, gets stars 2, score 1234 and time 0.75.
std::string ProfileText() {
  JsonMap levels;
  for (int i = 1; i <= 200; ++i)
    levels.Set(std::to_string(i),
               JsonMap{{"stars", i % 3 + 1}, {"score", i * 1234}, {"time", i * 0.75}});
  // The two escaped bytes are one UTF-8 character, so text outside ASCII is part of the work too.
  JsonValue profile = JsonMap{{"name", "Player \xC3\xA9"},
                              {"coins", 1500},
                              {"lives", 5},
                              {"boosters", JsonList{1, 2, 3, 0, 0, 4, 1}},
                              {"levels", levels}};
  return JSONUtility::Serialize(profile);
}

void BM_JsonDeserializeProfile(benchmark::State& state) {
  std::string text = ProfileText();
  for (auto _ : state) benchmark::DoNotOptimize(JSONUtility::Deserialize(text));
  // Gives the report a bytes-per-second rate, which stays comparable if the profile text changes
  // length.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_JsonDeserializeProfile);

void BM_JsonSerializeProfile(benchmark::State& state) {
  // The tree is built once before the loop, so that only writing is timed.
  JsonValue tree = JSONUtility::Deserialize(ProfileText());
  for (auto _ : state) benchmark::DoNotOptimize(JSONUtility::Serialize(tree));
}
BENCHMARK(BM_JsonSerializeProfile);

void BM_URandomRangeInt(benchmark::State& state) {
  URandom r(7);
  for (auto _ : state) benchmark::DoNotOptimize(r.Range(0, 5));
}
BENCHMARK(BM_URandomRangeInt);

void BM_PlatformRandomRangeInt(benchmark::State& state) {
  // This source is static state rather than a local object, so it is seeded here to start from the
  // same point whatever ran before.
  PlatformRandom::Seed(7);
  for (auto _ : state) benchmark::DoNotOptimize(PlatformRandom::Range(0, 6));
}
BENCHMARK(BM_PlatformRandomRangeInt);

void BM_Unsort81(benchmark::State& state) {
  // The items are all zero: the work depends on their number, not their values.
  std::vector<int> items(81);
  URandom r(3);
  for (auto _ : state) benchmark::DoNotOptimize(Utils::Unsort(items, &r));
}
BENCHMARK(BM_Unsort81);

}  // namespace
}  // namespace chipfall

BENCHMARK_MAIN();
