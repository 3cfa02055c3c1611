// The character action.
#include "dialogues/action_character.h"

#include <algorithm>
#include <stdexcept>

#include "dialogues/dialogue.h"
#include "dialogues/dialogue_character.h"
#include "platform/log.h"

namespace chipfall {

// Creates the characters of a dialogue up front, then shows, swaps or hides them corner by corner.
// The state is shared through the dialogue: characters holds one table of instances by template
// name for each corner, and current holds the one on show there. OnDialogueStart has to fill the
// tables before Logic runs, because Logic only looks instances up. OnDialogueComplete kills them
// and empties both.
const char* ActionCharacter::CornerName(Corner c) {
  return c == Corner::Right ? "Right" : "Left";
}

void ActionCharacter::OnDialogueStart() {
  if (!dialogue) return;
  // The first character action of the dialogue sets up every character the script names.
  bool first = false;
  for (auto& a : *dialogue->actions) {
    if (dynamic_cast<ActionCharacter*>(a.get())) {
      first = a.get() == this;
      break;
    }
  }
  if (!first) return;
  dialogue->current = {};
  for (auto& a : *dialogue->actions) {
    auto* c = dynamic_cast<ActionCharacter*>(a.get());
    if (!c) continue;
    const Template* t = c->template_.get();
    if (!t || !t->Is<DialogueCharacter>()) continue;
    int corner = static_cast<int>(c->corner);
    auto& table = dialogue->characters[corner];
    // One instance per template and corner: two Left actions and one Right action for the same
    // template make two instances, and the second Left action reuses the first's.
    if (table.count(t->name)) continue;
    auto* instance = Content::Emit<DialogueCharacter>(t);
    if (!instance) continue;
    instance->SetParent(dialogue->overlay.get());
    instance->localPosition = {};
    // The negative x scale mirrors the character in the right corner.
    instance->localScale = {c->corner == Corner::Right ? -1.0f : 1.0f, 1, 1};
    instance->corner = corner;
    // Stays disabled until an action brings it on.
    instance->enabled = false;
    table[t->name] = Ref<DialogueCharacter>(instance);
  }
}

// Each character action of the script hears this; the first one clears the tables, so the later
// ones find nothing left to kill.
void ActionCharacter::OnDialogueComplete() {
  if (!dialogue) return;
  for (auto& table : dialogue->characters) {
    for (auto& [name, ref] : table)
      if (DialogueCharacter* c = ref.get()) c->Kill();
    table.clear();
  }
  dialogue->current = {};
}

Routine ActionCharacter::Logic() {
  if (!dialogue) co_return;
  const int at = static_cast<int>(corner);
  // Lets a running animation in this corner finish first. The reference is read again each frame,
  // so the wait also ends if the character goes away.
  while (DialogueCharacter* shown = dialogue->current[at].get()) {
    if (!shown->IsAnimating()) break;
    co_yield Wait::Frame;
  }
  // Hiding works on whoever stands in the corner; the template and the pose play no part.
  if (type == ActionType::Hide) {
    if (DialogueCharacter* shown = dialogue->current[at].get()) {
      co_yield shown->Hide();
      dialogue->current[at] = {};
    }
    co_return;
  }
  const Template* t = template_.get();
  auto found = t ? dialogue->characters[at].find(t->name) : dialogue->characters[at].end();
  if (found == dialogue->characters[at].end() || !found->second) {
    Log::Warning("The dialogue's character \"" + template_.name +
                 "\" is not a character template; the action is skipped");
    co_return;
  }
  DialogueCharacter* instance = found->second.get();
  DialogueCharacter* shown = dialogue->current[at].get();
  // Another character has to leave first. Clearing current afterwards is what makes the test below
  // show the new one; if the same character is already there, only its pose changes.
  if (shown && shown != instance) {
    co_yield shown->Hide();
    dialogue->current[at] = {};
  }
  // Set before Show, so the character comes on in the right pose.
  instance->SetPose(pose);
  if (!dialogue->current[at]) {
    dialogue->current[at] = Ref<DialogueCharacter>(instance);
    co_yield instance->Show();
  }
}

void ActionCharacter::Serialize(pugi::xml_node e) const {
  e.append_attribute("prefab").set_value(template_.name.c_str());
  e.append_attribute("corner").set_value(static_cast<int>(corner));
  e.append_attribute("type").set_value(static_cast<int>(type));
  e.append_attribute("pose").set_value(pose.c_str());
}

void ActionCharacter::Deserialize(const pugi::xml_node& e) {
  template_ = TemplateRef(e.attribute("prefab").value());
  int c = ReadInt(e, "corner", 0);
  int t = ReadInt(e, "type", 0);
  // Both numbers are tested before the casts because the corner later serves as an index into the
  // dialogue's tables. A "corner" of 2 throws, and ReadActions then drops the action with a logged
  // message. Missing attributes read as 0, which means Left and Show.
  if (c < 0 || c > 1)
    throw std::runtime_error("\"corner\" " + std::to_string(c) + " is not 0 or 1");
  if (t < 0 || t > 1) throw std::runtime_error("\"type\" " + std::to_string(t) + " is not 0 or 1");
  corner = static_cast<Corner>(c);
  type = static_cast<ActionType>(t);
  pose = e.attribute("pose").value();
}

std::string ActionCharacter::GetDetails() const {
  return std::string(CornerName(corner)) + ", " + (type == ActionType::Show ? "Show" : "Hide") +
         ", " + pose;
}

std::vector<std::string> ActionCharacter::Check(const LevelDesign&) const {
  if (type == ActionType::Hide) return {};
  const Template* t = template_.get();
  if (t && t->Is<DialogueCharacter>()) {
    auto* proto = t->As<DialogueCharacter>();
    // An empty pose is accepted; any other has to be in the template's own list.
    if (!pose.empty() &&
        std::find(proto->poses.begin(), proto->poses.end(), pose) == proto->poses.end())
      return {"the character \"" + t->name + "\" has no pose \"" + pose + "\""};
    return {};
  }
  return {"the character \"" + template_.name + "\" is not known"};
}

}  // namespace chipfall
