// `chipfall play`: the game in a window.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/saved_game.h"

namespace chipfall {

struct PlayOptions {
  /// The player's data folder; DefaultDataDir() when empty.
  std::string dataDir;
  /// One JSON line per page shown and per move spent is written here (none when empty).
  std::string traceFile;
  int width = 540;
  int height = 960;
  /// Random seed; 0 picks one from the clock.
  uint64_t seed = 0;
  std::string contentRoot;
  /// Network time servers in place of the configured ones.
  std::vector<std::string> timeServers;
  /// A level whose start page opens as soon as the map shows, whatever the player's progress:
  /// the designer's way to try a level in the window (0 for none).
  int level = 0;
};

/// Opens the window and plays until it is closed; returns the exit status.
int RunPlay(const PlayOptions& options);

/// Parses "WxH" ("540x960"); false for anything else or sizes outside 200..4000.
bool ParseWindowSize(const std::string& text, int& width, int& height);

}  // namespace chipfall
