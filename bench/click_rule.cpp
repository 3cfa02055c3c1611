// The click rule on a settled 9x9 board: the move search (every group of two or more, as the
// bots, the helpers and the dead-board check use it; goal: at most 10 µs) and a whole greedy
// play of a 9x9, 25-move click level (goal: at most 5 ms of CPU per play).
#include <benchmark/benchmark.h>

#include "app/click_bots.h"
#include "app/sim/sim_play.h"
#include "bench_game.h"
#include "framework/cached_cast.h"
#include "rules/click_rule.h"

namespace chipfall::bench {
namespace {

void BM_ClickFindMoves9x9(benchmark::State& state) {
  BenchGame g("click_9x9.xml");
  g.StartSettled(1);
  auto* rule = CachedCast<MatchClickRule>(g.game->rule());
  if (!rule) {
    state.SkipWithError("the reference level is not a click level");
    return;
  }
  size_t found = 0;
  for (auto _ : state) {
    auto groups = rule->FindMoves();
    found = groups.size();
    benchmark::DoNotOptimize(groups);
  }
  state.counters["groups"] = static_cast<double>(found);
}
BENCHMARK(BM_ClickFindMoves9x9);

void BM_ClickGreedyPlay9x9(benchmark::State& state) {
  BenchGame g("click_9x9.xml");
  int run = 0;
  int64_t wins = 0, frames = 0;
  for (auto _ : state) {
    PlayResult r = PlayLevel(*g.game, *g.design, "greedy", PlaySeed(1, 903, run++));
    wins += r.won ? 1 : 0;
    frames += r.frames;
  }
  state.counters["win_rate"] = static_cast<double>(wins) / std::max(1, run);
  state.counters["frames_per_play"] = static_cast<double>(frames) / std::max(1, run);
}
// A fixed set of plays, so that the figure is the same work from one run to the next.
BENCHMARK(BM_ClickGreedyPlay9x9)->Unit(benchmark::kMillisecond)->Iterations(200);

}  // namespace
}  // namespace chipfall::bench

BENCHMARK_MAIN();
