// A whole play of a 9x9, 25-move level by the greedy bot: board building, every turn and the
// completion bonus, as `chipfall sim` plays it. Goal: at most 1.5 ms of CPU per play.
#include <benchmark/benchmark.h>

#include "bench_game.h"

namespace chipfall::bench {
namespace {

void BM_GreedyPlay9x9(benchmark::State& state) {
  BenchGame g("play_9x9.xml");
  TimeBotPlays(state, g, "greedy", 902);
}
// A fixed set of plays (seeds 0..399), so that the figure is the same work from one run and
// one commit to the next; plays differ in length by seed.
BENCHMARK(BM_GreedyPlay9x9)->Unit(benchmark::kMillisecond)->Iterations(400);

}  // namespace
}  // namespace chipfall::bench

BENCHMARK_MAIN();
