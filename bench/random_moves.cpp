// Random play: a new game's settled board, then 20 uniformly random match-making swaps per game,
// each through the real swap, matching, gravity and refill at 60 simulated frames per second (a
// dead board is shuffled by the rules). Reports moves per second of CPU on one core, on an 8x8
// board with 6 colours, and with 4 colours (long cascades) on 8x8 and 12x12 boards, with the frames
// a move takes and the pieces its cascades clear.
#include <benchmark/benchmark.h>

#include "app/bot.h"
#include "bench_game.h"
#include "board/project.h"

namespace chipfall::bench {
namespace {

constexpr int kMovesPerGame = 20;

void BM_RandomMoves(benchmark::State& state, const char* level) {
  BenchGame g(level);
  uint64_t seed = 0;
  int64_t moves = 0;
  int64_t frames = 0;
  int64_t cleared = 0;
  for (auto _ : state) {
    state.PauseTiming();
    g.NewGame(++seed);
    g.StartSettled(seed);
    RandomBot bot(static_cast<int>(seed));
    // Pieces that start their destruction: what a move's cascades cost the board.
    Project::onChipCrush.Add([&cleared] { ++cleared; });
    state.ResumeTiming();
    int64_t first = g.game->frames();
    for (int i = 0; i < kMovesPerGame && !g.game->ended(); ++i) {
      if (!g.game->RunUntilWaiting() || g.game->ended()) break;
      auto action = bot.Choose(*g.game);
      if (!action) break;
      if (g.game->Play(*action) != ActionOutcome::Refused) ++moves;
    }
    frames += g.game->frames() - first;
  }
  state.counters["moves_per_second"] =
      benchmark::Counter(static_cast<double>(moves), benchmark::Counter::kIsRate);
  state.counters["frames_per_move"] =
      benchmark::Counter(static_cast<double>(frames) / std::max<int64_t>(1, moves));
  state.counters["cleared_per_move"] =
      benchmark::Counter(static_cast<double>(cleared) / std::max<int64_t>(1, moves));
}
// A fixed set of games (seeds 1..1000), the same work from one run to the next.
BENCHMARK_CAPTURE(BM_RandomMoves, 8x8_6, "random_8x8.xml")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1000);
BENCHMARK_CAPTURE(BM_RandomMoves, 8x8_4, "random_8x8_4.xml")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1000);
BENCHMARK_CAPTURE(BM_RandomMoves, 12x12_4, "random_12x12_4.xml")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1000);

}  // namespace
}  // namespace chipfall::bench

BENCHMARK_MAIN();
