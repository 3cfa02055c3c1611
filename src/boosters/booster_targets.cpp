// The sets of slots the boosters act on, shared by the booster kinds.
#include "boosters/booster_targets.h"

#include <string_view>

#include "board/level_rule.h"
#include "board/slot.h"
#include "framework/item_color.h"

namespace chipfall::BoosterTargets {
namespace {

// Builds the slot lists that boosters choose from, and tells which level rules suit some of them.
// Each list is gathered afresh from the active slots, in their order, and is empty when nothing
// qualifies. The physical-colour test and the chip-colour test are separate, so the lists can
// differ.
bool IsChipColor(ItemColor c) {
  for (ItemColor k : ItemColorUtils::physiscalColors)
    if (c == k) return true;
  return false;
}

}  // namespace

std::vector<Slot*> PhysicalColored() {
  std::vector<Slot*> out;
  for (Slot* s : Slot::allActive())
    if (ItemColorUtils::IsPhysicalColor(s->color())) out.push_back(s);
  return out;
}

std::vector<Slot*> UnblockedChipColored() {
  std::vector<Slot*> out;
  for (Slot* s : Slot::allActive())
    if (!s->block && IsChipColor(s->color())) out.push_back(s);
  return out;
}

std::vector<Slot*> ChipColored() {
  std::vector<Slot*> out;
  for (Slot* s : Slot::allActive())
    if (IsChipColor(s->color())) out.push_back(s);
  return out;
}

// Without a rule the answer is false. The class name must match exactly.
bool IsChainOrClickRule(const LevelRule* rule) {
  if (!rule) return false;
  std::string_view name = rule->ClassName();
  return name == "MatchChainRule" || name == "MatchClickRule";
}

}  // namespace chipfall::BoosterTargets
