// `chipfall shot`: a level position or a page rendered to a PNG without any display.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

namespace chipfall {

struct ShotOptions {
  /// Level file or catalogue number (the board shots).
  std::string level;
  /// A page to show instead of a level's board ("LevelList", "LevelSelectedPopup", "YouWin"...).
  std::string page;
  uint64_t seed = 1;
  /// Swaps "x,y,dir ..." played before the picture is taken.
  std::string moves;
  /// Frames played after the level starts, instead of playing until the board waits for the
  /// player (to catch a tutorial's line on screen); 0: until it waits.
  int frames = 0;
  std::string out;
  int width = 540;
  int height = 960;
  std::string contentRoot;
};

class HeadlessGame;

/// Plays the way to a page: the map pages show the map (the level page selects `level`, 1 by
/// default), the level pages start that level, the end pages let the developer commands finish
/// it. False, with a message, for an unknown page or level.
bool ReachPage(HeadlessGame& game, const std::string& page, const std::string& level,
               std::string* error);

/// Renders and writes the PNG; returns the exit status.
int RunShot(const ShotOptions& options, std::ostream& out, std::ostream& err);

}  // namespace chipfall
