// Runs the plays of a playtest on several threads, a new headless game for each play.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/booster_bot.h"
#include "app/sim/sim_play.h"
#include "app/sim/sim_summary.h"

namespace chipfall {

/// How far a running playtest has come, for a progress line.
struct SimProgress {
  int levelsDone = 0;
  int levelsTotal = 0;
  int64_t playsDone = 0;
  int64_t playsTotal = 0;
  /// Wall-clock seconds since the first play started.
  double seconds = 0;
};

struct SimConfig {
  /// Level file paths or catalogue numbers, as `chipfall run` takes them; none: every level of
  /// the catalogue, in order.
  std::vector<std::string> levels;
  int runs = 100;
  /// A name MakeBot knows.
  std::string bot = "greedy";
  /// Boosters every play starts with and the bot spends; none: no boosters are used.
  BoosterInventory boosters;
  /// Threads; 0 or less: one per core.
  int jobs = 0;
  uint64_t seed = 1;
  std::filesystem::path contentRoot;
  /// Leaves the levels' dialogues out.
  bool skipDialogues = false;
  /// Called now and then from the calling thread while the plays run.
  std::function<void(const SimProgress&)> progress;
  /// Seconds between two progress calls.
  double progressInterval = 0.25;
};

struct SimOutcome {
  /// One per level, in the order given; empty when `error` is set.
  std::vector<LevelSummary> levels;
  /// Every play, level after level, each level's in run order.
  std::vector<PlayResult> plays;
  /// Wall-clock seconds of each play on its thread (its game made, played and dropped), in the
  /// order of `plays`.
  std::vector<double> playSeconds;
  /// Per level: plays per second of one thread (runs over the seconds its plays took).
  std::vector<double> levelPlaysPerSecond;
  int jobs = 0;
  /// Wall-clock seconds the plays took.
  double seconds = 0;
  /// Warnings and errors the games logged during the plays, and the first of them.
  int64_t logged = 0;
  std::string firstLogged;
  /// A level that could not be found or read ("no level 40 …"), or a catalogue without levels.
  std::string error;
};

/// Plays every level `runs` times; the figures depend only on the levels, runs, bot and seed.
SimOutcome RunSimulation(const SimConfig& config);

}  // namespace chipfall
