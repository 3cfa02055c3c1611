// The swap rule's move search on a settled 9x9 board: every legal swap with its value, as the
// hints, the dead-board check and the bots use it. Goal: at most 10 µs.
#include <benchmark/benchmark.h>

#include "bench_game.h"

namespace chipfall::bench {
namespace {

void BM_FindMoves9x9(benchmark::State& state) {
  BenchGame g("play_9x9.xml");
  g.StartSettled(1);
  MatchThreeSwapRule* rule = g.game->swapRule();
  TimeMoveSearch(state, "moves", [rule] { return rule->FindMoves(); });
}
BENCHMARK(BM_FindMoves9x9);

}  // namespace
}  // namespace chipfall::bench

BENCHMARK_MAIN();
