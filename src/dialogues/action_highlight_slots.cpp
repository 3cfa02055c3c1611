// The slot-outline action.
#include "dialogues/action_highlight_slots.h"

#include "board/field_assistant.h"
#include "board/slot.h"
#include "dialogues/dialogue.h"
#include "dialogues/slot_highlight.h"

namespace chipfall {

// Outlines the listed slots through a single highlight object that the dialogue owns a reference
// to. The first action to hear OnDialogueStart creates it and the others find it there. Logic
// replaces the outline of the action before, and OnDialogueComplete kills the object and clears
// the reference, so later calls do nothing.
void ActionHighlightSlots::OnDialogueStart() {
  if (!dialogue || dialogue->highlight) return;
  auto* h = Content::Emit<SlotHighlight>(static_cast<const Template*>(nullptr));
  if (!h) return;
  if (FieldAssistant::main) h->SetParent(FieldAssistant::main->sceneFolder);
  h->localPosition = {};
  h->localScale = {1, 1, 1};
  dialogue->highlight = Ref<SlotHighlight>(h);
}

void ActionHighlightSlots::OnDialogueComplete() {
  if (!dialogue) return;
  if (SlotHighlight* h = dialogue->highlight.get()) {
    h->hidden = true;
    h->slots.clear();
    h->Kill();
  }
  dialogue->highlight = {};
}

Routine ActionHighlightSlots::Logic() {
  SlotHighlight* h = dialogue ? dialogue->highlight.get() : nullptr;
  if (!h) co_return;
  Ref<SlotHighlight> ref(h);
  // The old outline goes first, even when no slot follows; that is how an empty list hides it.
  if (!h->hidden) co_yield h->Hide(false);
  // The object may have been killed during the wait, so h is used again only if the reference is
  // still alive.
  if (!ref.alive()) co_return;
  // Slots off the board are not outlined.
  std::vector<int2> on;
  for (const int2& c : slots)
    if (Slot::HasSlot(c)) on.push_back(c);
  if (on.empty()) co_return;
  h->autohide = autohide;
  // Started on the highlight itself and not awaited, so the script goes on while the outline
  // shows.
  h->StartRoutine(h->Show(std::move(on)));
}

void ActionHighlightSlots::Serialize(pugi::xml_node e) const {
  if (!slots.empty()) e.append_attribute("slots").set_value(SlotsText(slots).c_str());
  WriteBool(e, "autohide", autohide);
}

void ActionHighlightSlots::Deserialize(const pugi::xml_node& e) {
  slots = ParseSlots(e.attribute("slots").value());
  // A missing attribute reads as false.
  autohide = ReadBool(e, "autohide");
}

std::vector<std::string> ActionHighlightSlots::Check(const LevelDesign& design) const {
  std::vector<std::string> out;
  for (const int2& c : OffBoard(slots, design))
    out.push_back("the slot " + c.ToString() + " is not on the board");
  return out;
}

}  // namespace chipfall
