// Characters of a dialogue.
#include "dialogues/dialogue_character.h"

#include <algorithm>
#include <sstream>

#include "framework/config.h"

namespace chipfall {

// Loads a character's animator, pose names and pointer position from its template, then switches
// poses and plays it in and out. Poses are known only after Configure, so SetPose before that
// selects none.
void DialogueCharacter::Configure(Config& c) {
  animator.Configure(c);
  if (c.Has("poses")) {
    std::string list;
    c.Value("poses", list);
    poses.clear();
    std::stringstream in(list);
    std::string item;
    while (std::getline(in, item, ',')) {
      // Trims spaces and drops blank items: "wave , ,sad" gives "wave" and "sad".
      item.erase(0, item.find_first_not_of(' '));
      item.erase(item.find_last_not_of(' ') + 1);
      if (!item.empty()) poses.push_back(item);
    }
  }
  c.Value("connectionX", connection.x);
  c.Value("connectionY", connection.y);
}

void DialogueCharacter::SetPose(const std::string& name) {
  pose = std::find(poses.begin(), poses.end(), name) != poses.end() ? name : std::string();
}

Routine DialogueCharacter::Show() {
  enabled = true;
  co_yield animator.PlayAndWait("Show");
}

Routine DialogueCharacter::Hide() {
  // Stays enabled until the animation has finished, so "Hide" can be seen.
  co_yield animator.PlayAndWait("Hide");
  enabled = false;
}

}  // namespace chipfall
