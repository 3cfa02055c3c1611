// Dirt: up to three layers under a chip, cleaned only by a group hit that also reaches a
// cleaner slot (one with no dirt, or with thinner dirt).
#include "pieces/modifiers/dirt.h"

#include <algorithm>

#include "board/project.h"
#include "board/slot.h"

namespace chipfall {

void Dirt::Initialize() {
  ISlotModifier::Initialize();
  Project::onHitSolution.Add([this](const HitContextPtr& c) { OnHitSolution(c); }, this);
}

void Dirt::OnKill() {
  Project::onHitSolution.RemoveOwner(this);
  ISlotModifier::OnKill();
}

void Dirt::OnHitSolution(const HitContextPtr& context) {
  if (!context || !slot || _destroying) return;
  const auto& group = context->group;
  if (std::find(group.begin(), group.end(), slot) == group.end()) return;
  bool cleaner = std::any_of(group.begin(), group.end(), [this](Slot* s) {
    if (!s) return false;
    Dirt* other = s->GetModifier<Dirt>();
    return !other || other->_layer < _layer;
  });
  if (!cleaner) return;
  ++clean;
  Hit(nullptr);
}

int Dirt::Hit(const HitContextPtr& context) {
  int sum = 0;
  while (clean > 0) {
    --clean;
    sum += ISlotModifier::Hit(context);
  }
  return sum;
}

}  // namespace chipfall
