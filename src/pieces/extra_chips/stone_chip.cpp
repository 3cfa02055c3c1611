// The stone: a colourless chip that never matches and breaks when a chip next to it goes in a
// match, or when any hit reaches its slot.
#include "pieces/extra_chips/stone_chip.h"

#include "board/slot.h"
#include "framework/cached_cast.h"

namespace chipfall {

void StoneChip::Initialize() {
  IChip::Initialize();
  // A stone breaking next to another never breaks that one: only matched chips count.
  nextToMatch_.Listen(this, [this](ISlotContent* chip, Slot* at) {
    return !CachedCast<IStone>(chip) && NextToMatch::Touches(slot, at);
  });
}

void StoneChip::OnKill() {
  nextToMatch_.Stop();
  IChip::OnKill();
}

Routine StoneChip::Destroying() {
  PlayCue("Destroying");
  while (animator.IsPlaying("Destroying")) co_yield Wait::Frame;
}

}  // namespace chipfall
