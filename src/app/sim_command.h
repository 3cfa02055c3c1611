// `chipfall sim`: a bot plays levels many times on every core and the figures per level.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace chipfall {

struct SimCommandOptions {
  /// Level files or catalogue numbers; empty: the whole catalogue.
  std::vector<std::string> levels;
  int runs = 100;
  std::string bot = "greedy";
  /// "NAME=N,...": boosters every play starts with, spent by the bot; empty: none used.
  std::string boosters;
  /// Threads; 0: one per core.
  int jobs = 0;
  uint64_t seed = 1;
  bool json = false;
  bool csv = false;
  /// A PNG of the difficulty curve is written here when set.
  std::string chart;
  std::string contentRoot;
  /// Leaves the levels' dialogues out.
  bool skipDialogues = false;
  /// The progress line on `err`; none: only when stderr is a terminal.
  std::optional<bool> progress;
};

/// What `chipfall sim --help` says beyond the option list.
extern const char* const kSimHelpFooter;

/// Runs the playtest and prints the report on `out` (the same for the same levels, runs, bot
/// and seed, whatever the jobs) and the speed figures on `err`; returns the exit status.
int RunSim(const SimCommandOptions& options, std::ostream& out, std::ostream& err);

}  // namespace chipfall
