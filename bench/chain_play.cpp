// The chain rule on a 9x9 board: its move search (every group's long path, as the bots and the
// dead-board check use it; goal at most 10 µs) and a whole 25-move play by the greedy chain bot
// (goal at most 5 ms of CPU per play).
#include <benchmark/benchmark.h>

#include "app/sim/sim_play.h"
#include "bench_game.h"
#include "framework/cached_cast.h"
#include "rules/chain_rule.h"

namespace chipfall::bench {
namespace {

void BM_ChainFindMoves9x9(benchmark::State& state) {
  BenchGame g("chain_9x9.xml");
  g.StartSettled(1);
  auto* rule = CachedCast<MatchChainRule>(g.game->rule());
  if (!rule) throw std::runtime_error("the chain reference level has no chain rule");
  size_t found = 0;
  for (auto _ : state) {
    auto moves = rule->FindMoves();
    found = moves.size();
    benchmark::DoNotOptimize(moves);
  }
  state.counters["moves"] = static_cast<double>(found);
}
BENCHMARK(BM_ChainFindMoves9x9);

void BM_ChainGreedyPlay9x9(benchmark::State& state) {
  BenchGame g("chain_9x9.xml");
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
BENCHMARK(BM_ChainGreedyPlay9x9)->Unit(benchmark::kMillisecond)->Iterations(200);

}  // namespace
}  // namespace chipfall::bench

BENCHMARK_MAIN();
