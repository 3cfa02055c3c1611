// The tornado: shuffles the board once the player taps it.
#include "boosters/tornado_booster.h"

#include "board/booster_assistant.h"
#include "board/level_rule.h"
#include "board/session_info.h"
#include "board/slot.h"
#include "board/slot_content.h"
#include "boosters/booster_targets.h"

namespace chipfall {

void TornadoBooster::Initialize() {
  IMultipleUseBooster::Initialize();
  slot = nullptr;
}

std::vector<Slot*> TornadoBooster::AllowedSlots() const {
  return BoosterTargets::UnblockedChipColored();
}

std::vector<std::string> TornadoBooster::RequriedLocalizationKeys() const {
  auto keys = IMultipleUseBooster::RequriedLocalizationKeys();
  keys.push_back(Key("mixing"));
  return keys;
}

Routine TornadoBooster::Logic() {
  co_yield PickSlot();
  BoosterAssistant* assistant = BoosterAssistant::main;
  if (!slot) {
    if (assistant) assistant->SetBoosterMode(std::nullopt);
    co_return;
  }
  // The board behaves as in Gravity while the chips travel to their new places.
  if (assistant) assistant->SetBoosterMode(PlayingMode::Gravity);
  sound.Play("Tornado");
  co_yield Wait::Seconds{0.1};
  if (SessionInfo::current && SessionInfo::current->rule)
    SessionInfo::current->rule->Shuffle(false);
  co_yield Wait::Seconds{0.1};
  while (IChip::AnyFalling()) co_yield Wait::Seconds{0.1};
  slot = nullptr;
  if (assistant) assistant->SetBoosterMode(std::nullopt);
}

}  // namespace chipfall
