// Level buttons of the map: state and stars from the player's scores; a press selects.
#include "meta/level_button.h"

#include "level/level_assistant.h"
#include "meta/level_map_assistant.h"

namespace chipfall {

void LevelButton::Initialize(int levelNumber, const LevelMapAssistant& map) {
  level = levelNumber;
  starsLevel = levelNumber;
  visible = true;
  label = std::to_string(levelNumber);
  Refresh(map);
}

void LevelButton::Refresh(const LevelMapAssistant& map) {
  state = map.StateOf(level);
  stars = map.StarsOf(starsLevel);
  comingSoon = map.IsComingSoon(level);
}

void LevelButton::OnClick() {
  if (!pressable()) return;
  LevelAssistant::SelectDesign(level);
}

}  // namespace chipfall
