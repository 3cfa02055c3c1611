// One frame of the real game loop: a settled 9x9 board waiting for a swap, plain and with ice,
// dirt, glass and teleports (goal: at most 3 µs each), and a 12x12 board in the middle of a
// cascade (goal: at most 30 µs).
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench_game.h"

namespace chipfall::bench {
namespace {

void BM_FrameWait9x9(benchmark::State& state) {
  BenchGame g("play_9x9.xml");
  g.StartSettled(1);
  for (auto _ : state) g.game->Step();
  if (g.game->mode() != PlayingMode::Wait) state.SkipWithError("the board left Wait");
}
BENCHMARK(BM_FrameWait9x9);

// The blocks and modifiers sleep until something concerns them: the frame costs the same.
void BM_FrameWait9x9Blocks(benchmark::State& state) {
  BenchGame g("blocks_9x9.xml");
  g.StartSettled(1);
  for (auto _ : state) g.game->Step();
  if (g.game->mode() != PlayingMode::Wait) state.SkipWithError("the board left Wait");
}
BENCHMARK(BM_FrameWait9x9Blocks);

// Frames from the swap until the board waits again: matches, falls, refills and new matches.
// Only those frames are timed; the best swap on the board starts each cascade.
void BM_FrameCascade12x12(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  BenchGame g("cascade_12x12.xml");
  uint64_t seed = 1;
  g.StartSettled(seed);
  int64_t cascades = 0;
  for (auto _ : state) {
    if (g.game->mode() == PlayingMode::Wait || g.game->ended()) {
      if (g.game->ended()) g.StartSettled(++seed);
      auto moves = g.game->swapRule()->FindMoves();
      const MatchThreeSwapRule::Move* best = moves.empty() ? nullptr : &moves[0];
      for (auto& m : moves)
        if (m.potencial > best->potencial) best = &m;
      if (best) g.BeginSwap(*best);
      ++cascades;
    }
    Clock::time_point t0 = Clock::now();
    g.game->Step();
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
  }
  state.counters["frames_per_cascade"] =
      benchmark::Counter(static_cast<double>(state.iterations()) / std::max<int64_t>(1, cascades));
}
BENCHMARK(BM_FrameCascade12x12)->UseManualTime();

}  // namespace
}  // namespace chipfall::bench

BENCHMARK_MAIN();
