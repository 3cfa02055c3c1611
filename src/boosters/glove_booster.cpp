// The glove: strikes one slot the player picks.
#include "boosters/glove_booster.h"

#include "board/booster_assistant.h"
#include "board/effect.h"
#include "board/level_rule.h"
#include "board/session_info.h"
#include "board/slot.h"
#include "boosters/booster_targets.h"
#include "framework/config.h"

namespace chipfall {

// Strikes the one slot the player picks and then leaves booster mode. The sequence waits for the
// pick, plays the optional effect there, scores the hit and advances the rule's match date.
void GloveBooster::Configure(Config& c) {
  IMultipleUseBooster::Configure(c);
  c.Value("effect", effect);
}

std::vector<Slot*> GloveBooster::AllowedSlots() const {
  return BoosterTargets::PhysicalColored();
}

Routine GloveBooster::Logic() {
  co_yield PickSlot();
  // Ending without a pick strikes nothing.
  if (!slot) co_return;
  sound.Play("Glove");
  if (auto* e = effect.get() ? Content::Emit<IEffect>(effect.get()) : nullptr) {
    e->SetWorldPosition(slot->worldPosition());
    e->Repaint(slot->color());
    e->Play();
  }
  // The hit does not depend on the effect having been created.
  slot->HitAndScore();
  if (SessionInfo::current && SessionInfo::current->rule) SessionInfo::current->rule->matchDate++;
  slot = nullptr;
  if (BoosterAssistant::main) BoosterAssistant::main->SetBoosterMode(std::nullopt);
}

}  // namespace chipfall
