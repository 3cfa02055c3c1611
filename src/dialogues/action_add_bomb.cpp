// The action that drops bombs onto the board.
#include "dialogues/action_add_bomb.h"

#include "board/field_assistant.h"
#include "board/slot.h"
#include "board/slot_content.h"

namespace chipfall {

// Places one piece of a template on each listed slot, one after another, while the script waits.
// Deserialize fills the template and the slot list, Logic plays them, and Check tests the same two
// values against a level design beforehand. Without a template or a board, Logic ends at once.
Routine ActionAddBomb::Logic() {
  const Template* t = template_.get();
  if (!t || !FieldAssistant::main) co_return;
  for (const int2& c : slots) {
    // A coordinate without a slot adds nothing and costs no time.
    if (!Slot::HasSlot(c)) continue;
    FieldAssistant::main->Add(t, c, ItemColor::Unknown);
    // The pause follows the last piece too: three coordinates with one off the board take 0.4
    // seconds.
    co_yield Wait::Seconds{0.2};
  }
}

void ActionAddBomb::Serialize(pugi::xml_node e) const {
  // Empty values write no attribute; Deserialize reads a missing one as empty text, so they come
  // back empty.
  if (!template_.name.empty()) e.append_attribute("prefab").set_value(template_.name.c_str());
  if (!slots.empty()) e.append_attribute("slots").set_value(SlotsText(slots).c_str());
}

void ActionAddBomb::Deserialize(const pugi::xml_node& e) {
  template_ = TemplateRef(e.attribute("prefab").value());
  slots = ParseSlots(e.attribute("slots").value());
}

std::string ActionAddBomb::GetDetails() const {
  // Counts the listed coordinates, including repeats and those off the board.
  return (template_.name.empty() ? std::string("N/A") : template_.name) + " x" +
         std::to_string(slots.size());
}

std::vector<std::string> ActionAddBomb::Check(const LevelDesign& design) const {
  std::vector<std::string> out;
  const Template* t = template_.get();
  if (!t || !t->Is<IChip>())
    out.push_back("\"prefab\" \"" + template_.name + "\" names no chip template");
  for (const int2& c : OffBoard(slots, design))
    out.push_back("the slot " + c.ToString() + " is not on the board");
  return out;
}

}  // namespace chipfall
