// Helpers the game benchmarks share: reference levels, a quiet headless game, settled boards.
#pragma once

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "app/headless_game.h"
#include "board/control_assistant.h"
#include "board/field_assistant.h"
#include "board/project.h"
#include "framework/urandom.h"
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
  explicit BenchGame(const char* levelFile, uint64_t seed = 1) {
    // Boards built without moves say so in the log; the figures are what matters here.
    Log::MuteDefaultSink(true);
    HeadlessGame::Options o;
    o.seed = seed;
    o.saveSessions = false;
    o.skipIdleFrames = true;
    game = std::make_unique<HeadlessGame>(std::move(o));
    std::string error;
    design = game->FindLevel(BenchLevel(levelFile), &error);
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

  std::unique_ptr<HeadlessGame> game;
  std::shared_ptr<LevelDesign> design;
};

}  // namespace chipfall::bench
