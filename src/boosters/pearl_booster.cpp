// Pearls: a handful of pearls now, and two more every five turns for the rest of the level.
#include "boosters/pearl_booster.h"

#include <memory>

#include "board/chips_provider.h"
#include "board/session_info.h"
#include "boosters/booster_targets.h"
#include "framework/content.h"

namespace chipfall {
namespace {

// The registered template of the pearl chip.
const Template* PearlTemplate() {
  for (const Template* t : Content::Templates())
    if (t->className == "Pearl") return t;
  return nullptr;
}

}  // namespace

bool PearlBooster::IsCompatibleWith(LevelRule* rule) {
  return BoosterTargets::IsChainOrClickRule(rule);
}

Routine PearlBooster::Logic() {
  const Template* pearl = PearlTemplate();
  if (!pearl || !SessionInfo::current) {
    giveBack = true;
    co_return;
  }
  auto provider =
      std::make_shared<ChipsProvider>(IntRange{kPeriod, kPeriod}, IntRange{2, 3},
                                      std::vector<TemplateRef>{TemplateRef(pearl->name)});
  sound.Play("Pearl");
  co_yield provider->AddChips(kFirstPearls);
  SessionInfo::current->AddReaction(provider);
}

}  // namespace chipfall
