// The pointing-hand action.
#include "dialogues/action_helper.h"

#include <stdexcept>

#include "board/field_assistant.h"
#include "board/slot.h"

namespace chipfall {

// Points a hand at the listed slots, using one live hand that successive actions share. The
// dialogue holds no reference to it: Logic finds it among the live content and creates it only
// when there is none. OnDialogueComplete kills every live hand, so a repeated call finds nothing
// to do.
void ActionHelper::OnDialogueComplete() {
  // The hand goes with the dialogue; a later dialogue makes its own.
  for (DialogueHelper* h : ILiveContent::GetAll<DialogueHelper>()) h->Kill();
}

Routine ActionHelper::Logic() {
  auto live = ILiveContent::GetAll<DialogueHelper>();
  DialogueHelper* helper = live.empty() ? nullptr : live.front();
  std::vector<int2> on;
  for (const int2& c : slots)
    if (Slot::HasSlot(c)) on.push_back(c);
  // No slot on the board means hide; the script does not wait for that.
  if (on.empty()) {
    if (helper) helper->Hide();
    co_return;
  }
  if (helper) {
    // The old gesture has to be gone before the modes and slots of the new one are set.
    co_yield helper->HideAndWait();
  } else {
    helper = Content::Emit<DialogueHelper>(static_cast<const Template*>(nullptr));
    if (!helper) co_return;
    if (FieldAssistant::main) helper->SetParent(FieldAssistant::main->sceneFolder);
  }
  helper->loopingMode = looping;
  helper->autohide = autohide;
  helper->Show(std::move(on));
}

void ActionHelper::Serialize(pugi::xml_node e) const {
  if (!slots.empty()) e.append_attribute("slots").set_value(SlotsText(slots).c_str());
  e.append_attribute("looping").set_value(static_cast<int>(looping));
  WriteBool(e, "autohide", autohide);
}

void ActionHelper::Deserialize(const pugi::xml_node& e) {
  slots = ParseSlots(e.attribute("slots").value());
  int mode = ReadInt(e, "looping", 0);
  // The range is tested before the cast, so looping holds only the values 0 to 2.
  if (mode < 0 || mode > 2)
    throw std::runtime_error("\"looping\" " + std::to_string(mode) + " is not 0, 1 or 2");
  looping = static_cast<DialogueHelper::LoopingMode>(mode);
  // A missing attribute means true here; ReadBool alone would make it false.
  autohide = e.attribute("autohide") ? ReadBool(e, "autohide") : true;
}

std::vector<std::string> ActionHelper::Check(const LevelDesign& design) const {
  std::vector<std::string> out;
  for (const int2& c : OffBoard(slots, design))
    out.push_back("the slot " + c.ToString() + " is not on the board");
  return out;
}

}  // namespace chipfall
