// Building the board of a 12x12 level: every slot, chip and generator, run to the end at once
// (the game spreads the same work over frames). Goal: at most 1 ms of CPU per board.
#include <benchmark/benchmark.h>

#include "bench_game.h"
#include "platform/routine.h"
#include "platform/scene_object.h"

namespace chipfall::bench {
namespace {

void BM_BuildBoard12x12(benchmark::State& state) {
  BenchGame g("build_12x12.xml");
  g.StartSettled(1);
  int slots = 0;
  for (auto _ : state) {
    state.PauseTiming();
    FieldAssistant::main->RemoveField();
    SceneObject::DestroyPending();
    state.ResumeTiming();
    Routine build = FieldAssistant::main->CreateField();
    while (build.Resume()) {
    }
    slots = static_cast<int>(Slot::all().size());
  }
  state.counters["slots"] = slots;
}
BENCHMARK(BM_BuildBoard12x12)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace chipfall::bench

BENCHMARK_MAIN();
