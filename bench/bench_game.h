// Helpers the game benchmarks share: reference levels, a quiet headless game, settled boards.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/game_world.h"
#include "app/headless_game.h"
#include "app/sim/sim_play.h"
#include "board/control_assistant.h"
#include "board/field_assistant.h"
#include "board/project.h"
#include "framework/urandom.h"
#include "level/level_catalogue.h"
#include "level/level_design.h"
#include "platform/log.h"
#include "platform/platform_random.h"
#include "presentation/ui_assistant.h"
#include "rules/match_three_swap_rule.h"

namespace chipfall::bench {

/// A reference level of bench/levels/.
inline std::string BenchLevel(const char* file) {
  return std::string(CHIPFALL_BENCH_DIR) + "/levels/" + file;
}

/// A headless game of the shipped content with one reference level loaded.
struct BenchGame {
  explicit BenchGame(const char* levelFile, uint64_t seed = 1) : file(levelFile) {
    // Boards built without moves say so in the log; the figures are what matters here.
    Log::MuteDefaultSink(true);
    NewGame(seed);
  }

  /// Replaces the game with a new one made with `seed`, as `chipfall sim` makes one for every
  /// play: a game played on keeps its clock running, and the rounding of a later play's
  /// deadlines then depends on how long the plays before it took.
  void NewGame(uint64_t seed) {
    design.reset();
    game.reset();
    HeadlessGame::Options o;
    o.seed = seed;
    o.saveSessions = false;
    o.skipIdleFrames = true;
    // The first game reads and checks the catalogue; later ones share it, as sim's do.
    o.levels = catalogue;
    o.shareLevels = !catalogue;
    game = std::make_unique<HeadlessGame>(std::move(o));
    if (!catalogue) catalogue = game->world().levelCatalogue();
    std::string error;
    design = game->FindLevel(BenchLevel(file), &error);
    if (!design) throw std::runtime_error(error);
  }

  /// Starts the level anew from `seed` and steps until the board waits for a swap.
  void StartSettled(uint64_t seed) {
    game->PrepareNewPlay(seed);
    game->Start(*design);
    if (!game->RunUntilWaiting() || game->ended())
      throw std::runtime_error("the reference level did not settle");
  }

  /// Presses, drags and releases the pointer over a swap the way a player does (three frames);
  /// the turn then runs on the following frames.
  void BeginSwap(const MatchThreeSwapRule::Move& move) {
    Side side = move.to.x > move.from.x ? Side::Right : Side::Top;
    float off = Project::main ? Project::main->slot_offset : 0.7f;
    float3 c = FieldAssistant::SlotCenter(move.from);
    float2 start{c.x, c.y};
    float2 end = start + float2(Utils::X(side) * off * 0.6f, Utils::Y(side) * off * 0.6f);
    auto* control = ControlAssistant::main;
    control->SetPointer({true, true, false, start});
    game->Step();
    control->SetPointer({false, true, false, end});
    game->Step();
    control->SetPointer({false, false, false, end});
    game->Step();
  }

  const char* file;
  std::shared_ptr<const LevelCatalogue> catalogue;
  std::unique_ptr<HeadlessGame> game;
  std::shared_ptr<LevelDesign> design;
};

/// Times a move search on a settled board, `search` returning the moves it found, and reports
/// how many there were as the counter `found`.
template <class Search>
void TimeMoveSearch(benchmark::State& state, const char* found, Search search) {
  size_t count = 0;
  for (auto _ : state) {
    auto moves = search();
    count = moves.size();
    benchmark::DoNotOptimize(moves);
  }
  state.counters[found] = static_cast<double>(count);
}

/// Plays the loaded level to its end once an iteration with `bot`, play `run` seeded with
/// PlaySeed(1, `level`, run) on a new game of that seed (made untimed), as `chipfall sim
/// --seed 1` plays it, and reports the win rate and the frames a play took.
inline void TimeBotPlays(benchmark::State& state, BenchGame& g, const char* bot, int level) {
  int run = 0;
  int64_t wins = 0, frames = 0;
  for (auto _ : state) {
    uint64_t seed = PlaySeed(1, level, run++);
    state.PauseTiming();
    g.NewGame(seed);
    state.ResumeTiming();
    PlayResult r = PlayLevel(*g.game, *g.design, bot, seed);
    wins += r.won ? 1 : 0;
    frames += r.frames;
  }
  state.counters["win_rate"] = static_cast<double>(wins) / std::max(1, run);
  state.counters["frames_per_play"] = static_cast<double>(frames) / std::max(1, run);
}

}  // namespace chipfall::bench
