// One frame of the real game loop: a settled 9x9 board waiting for a swap, plain and with ice,
// dirt, glass and teleports (goal: at most 3 µs each), a 12x12 board in the middle of a cascade
// (goal: at most 30 µs) and a 9x9 board with 30 strikes in flight (goal: at most 5 µs).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "bench_game.h"
#include "board/effect.h"
#include "board/slot.h"
#include "framework/content.h"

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

// A settled board with 30 node strikes flying to its slots; a strike that lands is replaced at
// once (outside the timed frame), so every timed frame moves 30 of them.
void BM_FrameStrikes9x9(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  BenchGame g("play_9x9.xml");
  g.StartSettled(1);
  const Template* strike = Content::GetTemplate("NodeStrike");
  if (!strike || Slot::allActive().empty()) {
    state.SkipWithError("no strike template or no board");
    return;
  }
  const auto& slots = Slot::allActive().order();
  std::vector<Ref<StrikeEffect>> flying;
  size_t next = 0;
  for (auto _ : state) {
    flying.erase(std::remove_if(flying.begin(), flying.end(),
                                [](const Ref<StrikeEffect>& f) { return !f.alive() || f->arrived(); }),
                 flying.end());
    while (flying.size() < 30) {
      auto* e = Content::Emit<StrikeEffect>(strike);
      Slot* from = slots[next % slots.size()];
      Slot* to = slots[(next * 7 + 40) % slots.size()];
      ++next;
      e->SetWorldPosition(from->worldPosition());
      e->SetTarget(to);
      e->Play();
      flying.emplace_back(e);
    }
    Clock::time_point t0 = Clock::now();
    g.game->Step();
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
  }
}
BENCHMARK(BM_FrameStrikes9x9)->UseManualTime();

}  // namespace
}  // namespace chipfall::bench

BENCHMARK_MAIN();
