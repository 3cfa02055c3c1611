// The booster family's base: a helper the player owns in the inventory and spends on a level.
#include "board/booster.h"

#include <algorithm>

#include "board/control_assistant.h"
#include "board/slot.h"
#include "framework/config.h"
#include "presentation/localization_assistant.h"

namespace chipfall {

// Reads a booster's settings, builds its localization keys from the item name, and lets
// multiple-use boosters wait for the player to pick a slot. PickSlot turns on click mode with a
// callback that stores the clicked slot, then polls until that slot is an allowed one or the
// booster is canceled. StopClicks brings the regular mode back, both after the wait and on a kill.
IBooster::~IBooster() = default;

void IBooster::Configure(Config& c) {
  c.Value("localized", localized);
  if (c.Has("itemID")) {
    std::string name;
    c.Value("itemID", name);
    if (auto id = ItemIDFromName(name))
      itemID = *id;
    else
      c.Fail("\"" + name + "\" is not an item kind");
  }
  c.Value("icon", icon);
  c.Value("title", title);
  c.Value("description", description);
  animator.Configure(c);
  sound.Configure(c);
}

void IBooster::Initialize() {
  giveBack = false;
}

std::string IBooster::ItemName() const {
  return std::string(ItemIDName(itemID));
}

std::string IBooster::Title() const {
  return localized ? LocalizationAssistant::Text(Key("title")) : title;
}

std::string IBooster::Key(const std::string& what) const {
  return "booster/item/" + ItemName() + "/" + what;
}

std::string IBooster::FirstMessage() {
  return LocalizationAssistant::Text(Key("1message"));
}

std::vector<std::string> IBooster::RequriedLocalizationKeys() const {
  std::vector<std::string> keys{Key("1message")};
  if (localized) {
    keys.push_back(Key("title"));
    keys.push_back(Key("description"));
  }
  return keys;
}

// A booster without a target can act at once; one that takes a target needs at least one allowed
// slot.
bool IBooster::CanActNow() const {
  return !TakesTarget() || !AllowedSlots().empty();
}

Routine IMultipleUseBooster::PickSlot() {
  slot = nullptr;
  std::vector<Slot*> allowed = AllowedSlots();
  if (allowed.empty()) {
    // Nothing on the board to aim at: the booster ends and nothing is consumed.
    giveBack = true;
    co_return;
  }
  for (Slot* s : allowed) s->Highlight();
  ControlAssistant* control = ControlAssistant::main;
  if (control) {
    control->ChangeMode(ControlAssistant::ControlMode::Click);
    control->onClick = [this](Slot* s) { slot = s; };
  }
  // The callback stores whichever slot was clicked, so a click outside the allowed list just keeps
  // the loop waiting.
  auto valid = [&] {
    return slot && std::find(allowed.begin(), allowed.end(), slot) != allowed.end();
  };
  while (!valid() && !canceled) {
    // With no control assistant no callback was set, so the wait ends as a cancel instead of
    // running on.
    if (!control) canceled = true;
    co_yield Wait::Seconds{0.1};
  }
  StopClicks();
  // The board may have changed under a long wait: only slots that still exist are unlit.
  for (Slot* s : allowed)
    if (std::find(Slot::all().begin(), Slot::all().end(), s) != Slot::all().end()) s->Unlight();
  if (canceled) slot = nullptr;
}

void IMultipleUseBooster::StopClicks() {
  // Acts only while click mode is on, so the call from OnKill after a finished pick changes
  // nothing.
  if (ControlAssistant* control = ControlAssistant::main;
      control && control->GetMode() == ControlAssistant::ControlMode::Click) {
    control->ChangeMode(ControlAssistant::ControlMode::Regular);
    // The callback captures the booster's this pointer, so it must not stay behind once the
    // booster is gone.
    control->onClick = nullptr;
  }
}

void IMultipleUseBooster::OnKill() {
  StopClicks();
  IBooster::OnKill();
}

}  // namespace chipfall
