// The chain rule on a 9x9 board: its move search (every group's long path, as the bots and the
// dead-board check use it; goal at most 10 µs) and a whole 25-move play by the greedy chain bot
// (goal at most 5 ms of CPU per play).
#include <benchmark/benchmark.h>

#include "bench_game.h"
#include "framework/cached_cast.h"
#include "rules/chain_rule.h"

namespace chipfall::bench {
namespace {

void BM_ChainFindMoves9x9(benchmark::State& state) {
  BenchGame g("chain_9x9.xml");
  g.StartSettled(1);
  auto* rule = CachedCast<MatchChainRule>(g.game->rule());
  if (!rule) {
    state.SkipWithError("the chain reference level has no chain rule");
    return;
  }
  TimeMoveSearch(state, "moves", [rule] { return rule->FindMoves(); });
}
BENCHMARK(BM_ChainFindMoves9x9);

void BM_ChainGreedyPlay9x9(benchmark::State& state) {
  BenchGame g("chain_9x9.xml");
  TimeBotPlays(state, g, "greedy", 903);
}
// A fixed set of plays, so that the figure is the same work from one run to the next.
BENCHMARK(BM_ChainGreedyPlay9x9)->Unit(benchmark::kMillisecond)->Iterations(200);

}  // namespace
}  // namespace chipfall::bench

BENCHMARK_MAIN();
