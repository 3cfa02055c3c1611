// The per-level figures of a playtest, reduced from its plays in run order.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/sim/sim_play.h"
#include "app/sim/sim_statistics.h"

namespace chipfall {

/// Share of the runs whose moves left make up the "best runs" mean.
inline constexpr double kBestShare = 0.05;

struct LevelSummary {
  /// Catalogue number (or the number in the level file).
  int level = 0;
  std::string name;
  int runs = 0;
  int wins = 0;
  int unfinished = 0;
  double winRate = 0;
  ProportionInterval winInterval;
  /// Plays that ended with 0, 1, 2 and 3 stars (a lost play has 0).
  std::array<int, 4> stars{};
  /// Moves left over all runs, a lost run counting 0.
  double movesMean = 0;
  double movesMedian = 0;
  /// Mean moves left of the best 5% of the runs (at least one run).
  double movesBest = 0;
  double scoreMean = 0;
  double scoreP10 = 0;
  double scoreP90 = 0;
  int64_t frames = 0;
  int64_t swaps = 0;
};

/// Reduces the plays of one level, given in run order.
LevelSummary Summarize(int level, const std::string& name, const std::vector<PlayResult>& plays);

}  // namespace chipfall
