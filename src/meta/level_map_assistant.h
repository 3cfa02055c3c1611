// The level map's scene-wide manager: location templates, the level range of each, and the
// player's progress as the buttons show it.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/singleton.h"
#include "meta/level_button.h"
#include "meta/map_location_info.h"
#include "meta/map_location_template.h"

namespace chipfall {

class Config;

class LevelMapAssistant : public SingletonAssistant<LevelMapAssistant> {
 public:
  /// Design width of the map in location units; the camera fits it to the screen width.
  float mapSize = 10.0f;
  /// How fast a flung map slows down, location units per second per second.
  float friction = 30.0f;
  /// Distance beyond a screen edge, location units, at which the neighbouring location is made.
  float spawnOffset = 4.0f;
  /// The locations from the bottom of the map up; the map ends after the last.
  std::vector<MapLocationTemplate> locationTemplates;
  /// One entry per template, built by BuildLocationTable.
  std::vector<MapLocationInfo> locationsInfo;

  /// The player's best score of a level (0: not won). Set by the profile wiring; without it no
  /// level counts as won.
  std::function<int(int level)> bestScoreOf;
  /// The player's current level. Set by the profile wiring; without it the first level that has
  /// no score is taken.
  std::function<int()> currentLevel;

  void Configure(Config& c);
  /// Reads the <LevelMapAssistant> element of a scene resource and builds the location table;
  /// returns the problems found.
  std::vector<std::string> LoadScene(std::string_view resource = "map");
  /// Numbers the levels of the templates in order: each takes the next `buttons` levels. Live
  /// locations point into the table, so close the map before rebuilding it.
  void BuildLocationTable();

  /// The entry holding `level`; below 1 the first entry, beyond the map the last; none when
  /// there are no locations.
  const MapLocationInfo* InfoByLevel(int level) const;
  /// Number of levels the map has buttons for.
  int mapLevelCount() const;
  /// Highest level number in the catalogue (0 without one).
  int catalogueLastLevel() const;

  int BestScore(int level) const;
  bool IsWon(int level) const { return BestScore(level) > 0; }
  LevelButtonState StateOf(int level) const;
  /// Stars earned on a level from its best score (0 for levels not in the catalogue).
  int StarsOf(int level) const;
  /// The level is on the map but not in the catalogue yet.
  bool IsComingSoon(int level) const;
  /// The player's current level (see `currentLevel`).
  int CurrentLevel() const;
  /// The level the map opens on: the selected design's, else the current one; never beyond the
  /// catalogue's last level, never below 1.
  int FocusLevel() const;
};

}  // namespace chipfall
