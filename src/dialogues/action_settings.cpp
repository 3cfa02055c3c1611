// The settings action.
#include "dialogues/action_settings.h"

#include "board/session_info.h"
#include "dialogues/dialogue.h"

namespace chipfall {

// Copies the action's switches into the current session's settings and its key path into the
// owning dialogue. This happens for every settings action when the dialogue is created, so the
// last one in the script sets the starting state, and again when the script reaches each one in
// turn.
void ActionSettings::Apply() {
  if (auto s = SessionInfo::current) {
    s->settings.mBoostersEnable = mBooster;
    s->settings.sBoostersEnable = sBooster;
    s->settings.showHints = hints;
  }
  if (dialogue) dialogue->keyPath = keyPath;
}

void ActionSettings::OnDialogueCreated() {
  Apply();
}

Routine ActionSettings::Logic() {
  Apply();
  co_return;
}

void ActionSettings::OnDialogueComplete() {
  // Rollback switches all three on rather than restoring the values found before the dialogue.
  if (rollback) {
    if (auto s = SessionInfo::current) {
      s->settings.mBoostersEnable = true;
      s->settings.sBoostersEnable = true;
      s->settings.showHints = true;
    }
  }
  // The key path goes even without rollback.
  if (dialogue) dialogue->keyPath.clear();
}

void ActionSettings::Serialize(pugi::xml_node e) const {
  WriteBool(e, "mBooster", mBooster);
  WriteBool(e, "sBooster", sBooster);
  WriteBool(e, "rollback", rollback);
  WriteBool(e, "hints", hints);
  e.append_attribute("keyPath").set_value(keyPath.c_str());
}

void ActionSettings::Deserialize(const pugi::xml_node& e) {
  mBooster = ReadBool(e, "mBooster");
  sBooster = ReadBool(e, "sBooster");
  rollback = ReadBool(e, "rollback");
  hints = ReadBool(e, "hints");
  keyPath = e.attribute("keyPath").value();
}

}  // namespace chipfall
