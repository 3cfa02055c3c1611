// The limited-interaction action.
#include "dialogues/action_limit_interaction.h"

#include "board/slot.h"

namespace chipfall {

void ActionLimitInteraction::OnDialogueStart() {
  Slot::interactive = std::vector<int2>{};
}

void ActionLimitInteraction::OnDialogueComplete() {
  Slot::interactive.reset();
}

Routine ActionLimitInteraction::Logic() {
  if (disable) {
    Slot::interactive.reset();
    co_return;
  }
  // Only slots that are on the board count: a list naming none of them would lock the player
  // out of every slot, so it limits nothing.
  std::vector<int2> on;
  for (const int2& c : slots)
    if (Slot::HasSlot(c)) on.push_back(c);
  if (on.empty())
    Slot::interactive.reset();
  else
    Slot::interactive = std::move(on);
  co_return;
}

void ActionLimitInteraction::Serialize(pugi::xml_node e) const {
  if (!slots.empty()) e.append_attribute("slots").set_value(SlotsText(slots).c_str());
  WriteBool(e, "disable", disable);
}

void ActionLimitInteraction::Deserialize(const pugi::xml_node& e) {
  slots = ParseSlots(e.attribute("slots").value());
  disable = ReadBool(e, "disable");
}

std::vector<std::string> ActionLimitInteraction::Check(const LevelDesign& design) const {
  std::vector<std::string> out;
  if (disable) return out;
  for (const int2& c : OffBoard(slots, design))
    out.push_back("the slot " + c.ToString() + " is not on the board");
  return out;
}

}  // namespace chipfall
