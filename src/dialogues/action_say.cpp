// The speech action.
#include "dialogues/action_say.h"

#include <stdexcept>

#include "dialogues/dialogue.h"
#include "dialogues/dialogue_character.h"
#include "dialogues/speech_bubble.h"
#include "platform/log.h"
#include "presentation/localization_assistant.h"

namespace chipfall {

// Speaks one line in a bubble and holds the script until the player clicks it. All speech actions
// of a dialogue share one bubble: the first to hear OnDialogueStart creates it, hidden and
// disabled, and Logic refills it for each line. Logic takes the speaker from the dialogue's
// current characters, so a character action has to come earlier in the script for the bubble to
// have one. OnDialogueComplete kills the bubble and clears the reference for the later calls.
void ActionSay::OnDialogueStart() {
  if (!dialogue || dialogue->bubble) return;
  auto* b = Content::Emit<SpeechBubble>(static_cast<const Template*>(nullptr));
  if (!b) return;
  b->SetParent(dialogue->overlay.get());
  b->localPosition = {};
  b->localScale = {1, 1, 1};
  b->enabled = false;
  b->hidden = true;
  dialogue->bubble = Ref<SpeechBubble>(b);
}

void ActionSay::OnDialogueComplete() {
  if (!dialogue) return;
  if (SpeechBubble* b = dialogue->bubble.get()) b->Kill();
  dialogue->bubble = {};
}

std::string ActionSay::Line() const {
  if (!localized) return text;
  if (key.empty()) return {};
  // With the key path "intro" and the key "hello" the text is looked up under
  // "dialogue/intro/hello".
  std::string path = "dialogue/" + (dialogue ? dialogue->keyPath : std::string()) + "/" + key;
  return LocalizationAssistant::Text(path);
}

Routine ActionSay::Logic() {
  SpeechBubble* b = dialogue ? dialogue->bubble.get() : nullptr;
  if (!b) co_return;
  const std::string line = Line();
  if (line.empty()) {
    // A bubble with nothing to say would only wait for a tap.
    Log::Warning("A dialogue line has no text; the action is skipped");
    co_return;
  }
  // The bubble can be killed while the routine waits, so after the first wait it is reached only
  // through this reference. Its death also ends the wait for the click.
  Ref<SpeechBubble> ref(b);
  // The speaker is null when nobody stands in that corner.
  b->Say(line, dialogue->current[static_cast<int>(corner)].get());
  if (b->hidden) co_yield b->Show();
  while (ref.alive() && !ref->clicked) co_yield Wait::Frame;
  if (ref.alive()) co_yield ref->Hide();
}

void ActionSay::Serialize(pugi::xml_node e) const {
  e.append_attribute("corner").set_value(static_cast<int>(corner));
  WriteBool(e, "localized", localized);
  // Only the value in use is written; the other one reads back as empty.
  if (localized)
    e.append_attribute("key").set_value(key.c_str());
  else
    e.append_attribute("text").set_value(text.c_str());
}

void ActionSay::Deserialize(const pugi::xml_node& e) {
  int c = ReadInt(e, "corner", 0);
  // The corner indexes the dialogue's current characters, so other numbers are refused.
  if (c < 0 || c > 1)
    throw std::runtime_error("\"corner\" " + std::to_string(c) + " is not 0 or 1");
  corner = static_cast<ActionCharacter::Corner>(c);
  localized = ReadBool(e, "localized");
  key = e.attribute("key").value();
  text = e.attribute("text").value();
}

std::string ActionSay::GetDetails() const {
  // The "@" marks a key, to tell it from literal text.
  return std::string(ActionCharacter::CornerName(corner)) + ": " + (localized ? "@" + key : text);
}

std::vector<std::string> ActionSay::Check(const LevelDesign&) const {
  // Text of blanks alone counts as missing here, while Logic skips only an empty line.
  bool blank = (localized ? key : text).find_first_not_of(" \t\r\n") == std::string::npos;
  if (blank) return {localized ? "the bubble names no text key" : "the bubble has no text"};
  return {};
}

}  // namespace chipfall
