// The click rule on a settled 9x9 board: the move search (every group of two or more, as the
// bots, the helpers and the dead-board check use it; goal: at most 10 µs) and a whole greedy
// play of a 9x9, 25-move click level (goal: at most 5 ms of CPU per play).
#include <benchmark/benchmark.h>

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
  TimeMoveSearch(state, "groups", [rule] { return rule->FindMoves(); });
}
BENCHMARK(BM_ClickFindMoves9x9);

void BM_ClickGreedyPlay9x9(benchmark::State& state) {
  BenchGame g("click_9x9.xml");
  TimeBotPlays(state, g, "greedy", 903);
}
// A fixed set of plays, so that the figure is the same work from one run to the next.
BENCHMARK(BM_ClickGreedyPlay9x9)->Unit(benchmark::kMillisecond)->Iterations(200);

}  // namespace
}  // namespace chipfall::bench

BENCHMARK_MAIN();
