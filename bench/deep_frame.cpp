// One frame of a deep 9x30 level while its window glides to a new place (goal: at most 10 µs):
// the window is moved three rows at a time while the board waits, and only the frames in which
// its edges are gliding are timed.
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench_game.h"
#include "board/session_info.h"
#include "board/slot.h"
#include "goals/deep_level_edges.h"

namespace chipfall::bench {
namespace {

// Puts the window's bottom row at `index`, as the session does when its goal moves it.
void MoveWindow(int index) {
  SessionInfo& s = *SessionInfo::current;
  s.deepIndex = index;
  s._activeArea.position.y = index;
  Slot::CalculateActiveSlots();
}

void BM_FrameDeepGlide9x30(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  BenchGame g("deep_9x30.xml");
  g.StartSettled(1);
  DeepLevelEdges* edges = DeepLevelEdges::Current();
  if (!edges || !SessionInfo::current) {
    state.SkipWithError("the reference level has no window edges");
    return;
  }
  const int top = SessionInfo::current->deepIndex;
  int glides = 0;
  for (auto _ : state) {
    if (!edges->gliding()) {
      MoveWindow(SessionInfo::current->deepIndex == top ? top - 3 : top);
      ++glides;
    }
    Clock::time_point t0 = Clock::now();
    g.game->Step();
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
  }
  if (g.game->mode() != PlayingMode::Wait) state.SkipWithError("the board left Wait");
  state.counters["frames_per_glide"] =
      benchmark::Counter(static_cast<double>(state.iterations()) / std::max(1, glides));
}
BENCHMARK(BM_FrameDeepGlide9x30)->UseManualTime();

}  // namespace
}  // namespace chipfall::bench
BENCHMARK_MAIN();
