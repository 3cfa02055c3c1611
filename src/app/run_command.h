// `chipfall run`: one level played headless, by frames, by given swaps or by a bot.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

namespace chipfall {

struct RunOptions {
  std::string level;
  uint64_t seed = 1;
  /// Frames to play; 0: until the board waits for the player (or the level ends).
  int frames = 0;
  /// Player actions, white-space separated (see kRunHelpFooter for the syntax).
  std::string moves;
  bool movesGiven = false;
  /// "random" or "greedy": plays until the level ends.
  std::string bot;
  bool json = false;
  bool trace = false;
  /// Leaves the level's dialogue out.
  bool skipDialogues = false;
  std::string contentRoot;
  /// Passes over frames in which nothing would happen: the same game, faster.
  bool skipIdleFrames = true;
};

/// The action syntax of --moves, shown under `chipfall run --help`.
extern const char* const kRunHelpFooter;

/// Runs and prints; returns the exit status.
int RunLevel(const RunOptions& options, std::ostream& out, std::ostream& err);

}  // namespace chipfall
