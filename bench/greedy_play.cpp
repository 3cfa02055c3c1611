// A whole play of a 9x9, 25-move level by the greedy bot: board building, every turn and the
// completion bonus, as `chipfall sim` plays it. Goal: at most 5 ms of CPU per play.
#include <benchmark/benchmark.h>

#include "app/sim/sim_play.h"
#include "bench_game.h"

namespace chipfall::bench {
namespace {

void BM_GreedyPlay9x9(benchmark::State& state) {
  BenchGame g("play_9x9.xml");
  int run = 0;
  int64_t wins = 0, frames = 0;
  for (auto _ : state) {
    PlayResult r = PlayLevel(*g.game, *g.design, "greedy", PlaySeed(1, 902, run++));
    wins += r.won ? 1 : 0;
    frames += r.frames;
  }
  state.counters["win_rate"] = static_cast<double>(wins) / std::max(1, run);
  state.counters["frames_per_play"] = static_cast<double>(frames) / std::max(1, run);
}
// A fixed set of plays (seeds 0..399), so that the figure is the same work from one run and
// one commit to the next; plays differ in length by seed.
BENCHMARK(BM_GreedyPlay9x9)->Unit(benchmark::kMillisecond)->Iterations(400);

}  // namespace
}  // namespace chipfall::bench

BENCHMARK_MAIN();
