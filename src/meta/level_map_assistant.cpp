// Level ranges of the map's locations and button states from the player's scores.
#include "meta/level_map_assistant.h"

#include <algorithm>

#include "board/session_info.h"
#include "framework/config.h"
#include "level/level_assistant.h"
#include "level/level_design.h"
#include "presentation/scene_config.h"

namespace chipfall {

// Turns the ordered location templates into a continuous numbering of levels and works out what a
// button shows for a level. LoadScene fills the settings and templates, then builds the table that
// InfoByLevel and mapLevelCount read. States and stars are not stored here: they are derived on
// request from the bestScoreOf hook, with the catalogue of LevelAssistant::main consulted for
// stars and for levels still to come.
void LevelMapAssistant::Configure(Config& c) {
  c.Value("mapSize", mapSize);
  c.Value("friction", friction);
  c.Value("spawnOffset", spawnOffset);
  c.List("location", locationTemplates,
         [](Config& lc, MapLocationTemplate& t) { t.Configure(lc); });
  // Written as a negated comparison so that NaN is rejected too.
  if (!(mapSize > 0.0f)) c.Fail("\"mapSize\" must be above 0");
  if (friction < 0.0f) c.Fail("\"friction\" must not be negative");
  if (spawnOffset < 0.0f) c.Fail("\"spawnOffset\" must not be negative");
}

std::vector<std::string> LevelMapAssistant::LoadScene(std::string_view resource) {
  auto errors = ConfigureFromSceneResource(resource, "LevelMapAssistant",
                                           [this](Config& c) { Configure(c); });
  // Must follow Configure: the table entries point into locationTemplates, and refilling that
  // vector can move its elements.
  BuildLocationTable();
  return errors;
}

void LevelMapAssistant::BuildLocationTable() {
  locationsInfo.clear();
  int total = 0;
  for (size_t i = 0; i < locationTemplates.size(); ++i) {
    MapLocationInfo info;
    info.template_ = &locationTemplates[i];
    info.order = static_cast<int>(i);
    info.levelCount = std::max(0, locationTemplates[i].buttons);
    // Button counts of 10, 0 and 5 give the ranges 1..10, 11..10 and 11..15; the empty middle
    // range holds no level.
    info.firstLevel = total + 1;
    info.lastLevel = total + info.levelCount;
    total += info.levelCount;
    locationsInfo.push_back(info);
  }
}

const MapLocationInfo* LevelMapAssistant::InfoByLevel(int level) const {
  if (locationsInfo.empty()) return nullptr;
  for (const MapLocationInfo& info : locationsInfo)
    if (info.Holds(level)) return &info;
  return level < 1 ? &locationsInfo.front() : &locationsInfo.back();
}

int LevelMapAssistant::mapLevelCount() const {
  return locationsInfo.empty() ? 0 : locationsInfo.back().lastLevel;
}

int LevelMapAssistant::catalogueLastLevel() const {
  return LevelAssistant::main ? LevelAssistant::main->count() : 0;
}

int LevelMapAssistant::BestScore(int level) const {
  return bestScoreOf ? bestScoreOf(level) : 0;
}

LevelButtonState LevelMapAssistant::StateOf(int level) const {
  // Tested first, so a level with a score stays Won even when the level before it has none.
  if (IsWon(level)) return LevelButtonState::Won;
  if (level <= 1 || IsWon(level - 1)) return LevelButtonState::Current;
  return LevelButtonState::Locked;
}

int LevelMapAssistant::StarsOf(int level) const {
  int best = BestScore(level);
  if (best <= 0 || !LevelAssistant::main) return 0;
  auto design = LevelAssistant::main->GetDesign(level);
  return design ? SessionInfo::StarCountFor(*design, best) : 0;
}

bool LevelMapAssistant::IsComingSoon(int level) const {
  return level > catalogueLastLevel();
}

int LevelMapAssistant::CurrentLevel() const {
  if (currentLevel) return currentLevel();
  // When every level of the map is won this ends one past the last, for example 16 on a 15-level
  // map.
  int level = 1;
  while (level <= mapLevelCount() && IsWon(level)) ++level;
  return level;
}

int LevelMapAssistant::FocusLevel() const {
  int level = LevelDesign::selected ? LevelDesign::selected->number : CurrentLevel();
  int last = catalogueLastLevel();
  // Without a catalogue last is 0, and applying the limit would force every level down to 1.
  if (last > 0) level = std::min(level, last);
  return std::max(level, 1);
}

}  // namespace chipfall
