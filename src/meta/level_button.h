// A level's button on the map: its number, its stars and whether it is open to play.
#pragma once

#include <string>

#include "platform/vec.h"

namespace chipfall {

class LevelMapAssistant;

/// Something on the map that reacts to a press.
class IMapButton {
 public:
  virtual ~IMapButton() = default;
  /// The press action.
  virtual void OnClick() = 0;
};

/// How a level button looks: locked (the previous level is not won yet), current (the next
/// level to win) or won (it has a score).
enum class LevelButtonState { Locked, Current, Won };

class LevelButton : public IMapButton {
 public:
  int level = 0;
  /// Level whose best score the stars display shows.
  int starsLevel = 0;
  /// Stars earned, 0..3 (as of the last refresh).
  int stars = 0;
  /// The number label.
  std::string label;
  bool visible = false;
  LevelButtonState state = LevelButtonState::Locked;
  /// The level is past the end of the catalogue (a level still to come).
  bool comingSoon = false;
  /// Centre of the button in the location's own units.
  float2 position;

  /// Sets up the button for `level`: stars display, visibility and label, then a refresh.
  void Initialize(int levelNumber, const LevelMapAssistant& map);
  /// Reads the player's scores again (state and stars).
  void Refresh(const LevelMapAssistant& map);
  /// Whether a press does anything: locked levels stay closed.
  bool pressable() const { return visible && state != LevelButtonState::Locked; }
  /// Selects the level (which opens its start page).
  void OnClick() override;
};

}  // namespace chipfall
