// Reading and writing one 9x9 level document (81 slots with a coloured chip each, 3 goals).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "level/level_check.h"
#include "level/level_design.h"
#include "platform/xml.h"

namespace chipfall {
namespace {

std::string NineByNineLevel() {
  std::string text =
      "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
      "<level type=\"SwapRule\" bonus=\"MovesBonus\" number=\"12\" deep=\"0\" deepHeight=\"12\" "
      "color=\"5\" size=\"(9, 9)\" star1=\"1000\" star2=\"2000\" star3=\"3000\" moves=\"25\" "
      "path=\"World1\" physic=\"\">\n  <parameters />\n  <goals>\n";
  for (const char* g : {"CollectGoal", "ScoreGoal", "ClearGoal"})
    text += std::string("    <goal type=\"") + g +
            "\">\n      <param name=\"count\" value=\"20\" coord=\"(0, 0)\" color=\"1\" />\n"
            "    </goal>\n";
  text += "  </goals>\n  <extensions />\n  <slots>\n";
  for (int x = 0; x < 9; ++x) {
    for (int y = 0; y < 9; ++y) {
      text += "    <slot position=\"(" + std::to_string(x) + ", " + std::to_string(y) +
              ")\">\n      <c name=\"SimpleChip\" type=\"0\">\n        <p name=\"color\" value=\"" +
              std::to_string((x + y) % 5) + "\" coord=\"(0, 0)\" color=\"" +
              std::to_string((x * 3 + y) % 5) + "\" />\n      </c>\n    </slot>\n";
    }
  }
  text += "  </slots>\n  <bigObjects />\n</level>\n";
  return text;
}

void BM_ReadLevelText(benchmark::State& state) {
  const std::string text = NineByNineLevel();
  for (auto _ : state) {
    auto design = ReadLevelText(text, "bench.xml");
    benchmark::DoNotOptimize(design);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReadLevelText);

// The loader's read: the same document, its shape and contents checked as `chipfall check` does
// (without a registry the template names are reported, which is work the real check does too).
void BM_ReadCheckedLevel(benchmark::State& state) {
  const std::string text = NineByNineLevel();
  LevelCheckHooks hooks;
  for (auto _ : state) {
    std::vector<std::string> problems;
    auto design = ReadCheckedLevel(text, "bench.xml", hooks, problems);
    benchmark::DoNotOptimize(design);
    benchmark::DoNotOptimize(problems);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReadCheckedLevel);

void BM_WriteLevelText(benchmark::State& state) {
  auto design = ReadLevelText(NineByNineLevel(), "bench.xml");
  for (auto _ : state) {
    std::string text = WriteLevelText(*design);
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(BM_WriteLevelText);

// The XML parse alone: the floor under the reading time.
void BM_ParseXmlOnly(benchmark::State& state) {
  const std::string text = NineByNineLevel();
  for (auto _ : state) {
    pugi::xml_document d;
    d.load_buffer(text.data(), text.size(), kXmlParseOptions);
    benchmark::DoNotOptimize(d);
  }
}
BENCHMARK(BM_ParseXmlOnly);

}  // namespace
}  // namespace chipfall

BENCHMARK_MAIN();
