// Ice: a one-layer block around a chip, cracked by a match next to it or any hit on its slot.
#include "pieces/blocks/ice.h"

#include "board/slot.h"
#include "framework/cached_cast.h"
#include "platform/class_reset.h"

namespace chipfall {
namespace {
const ClassReset::Registrar kReset{"Ice.crushed", ResetWhen::NewPlay, reset_order::kFacts,
                                   [] { Ice::crushed = false; }};
}  // namespace

void Ice::Initialize() {
  IBlock::Initialize();
  nextToMatch_.Listen(this, [this](ISlotContent* chip, Slot* at) {
    return !CachedCast<IStone>(chip) && NextToMatch::Touches(slot, at);
  });
}

void Ice::OnKill() {
  nextToMatch_.Stop();
  IBlock::OnKill();
}

Routine Ice::Destroying() {
  crushed = true;
  PlayCue("Destroying");
  while (animator.IsPlaying("Destroying")) co_yield Wait::Frame;
}

}  // namespace chipfall
