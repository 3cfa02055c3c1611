// Ice: a one-layer block around a chip, cracked by a match next to it or any hit on its slot.
#include "pieces/blocks/ice.h"

#include <algorithm>

#include "board/field_assistant.h"
#include "board/slot.h"
#include "framework/cached_cast.h"
#include "platform/class_reset.h"
#include "platform/platform_random.h"

namespace chipfall {
namespace {
// Breaking ice and spreading ice meet in one thread-local flag. Destroying sets it, and the next
// reaction that finds it set clears it and adds nothing, however many ices broke. With the flag
// clear, the reaction picks one random candidate slot and adds ice there.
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
  // Raised before the animation wait, so a reaction running while the cue still plays already sees
  // it.
  crushed = true;
  PlayCue("Destroying");
  while (animator.IsPlaying("Destroying")) co_yield Wait::Frame;
}

std::vector<Slot*> IceReaction::Candidates() {
  std::vector<Slot*> iced;
  for (Slot* s : Slot::allActive()) {
    ISlotContent* top = s->GetCurrentContent();
    if (top && CachedCast<Ice>(top)) iced.push_back(s);
  }
  std::vector<Slot*> out;
  for (Slot* s : iced) {
    for (Side side : Utils::straightSides) {
      Slot* n = (*s)[side];
      // Requiring a slot without a block keeps new ice off slots that are already iced.
      if (!n || !n->isActiveSlot || n->block || !n->chip()) continue;
      if (std::find(out.begin(), out.end(), n) != out.end()) continue;
      out.push_back(n);
    }
  }
  return out;
}

Routine IceReaction::React() {
  if (Ice::crushed) {
    Ice::crushed = false;
    co_return;
  }
  std::vector<Slot*> candidates = Candidates();
  if (candidates.empty() || !FieldAssistant::main) co_return;
  // The upper bound is the count itself, so Range must exclude it: three candidates give index 0
  // to 2.
  Slot* pick = candidates[static_cast<size_t>(
      PlatformRandom::Range(0, static_cast<int32_t>(candidates.size())))];
  FieldAssistant::main->Add(Content::FindTemplate<Ice>(), pick, ItemColor::Unknown);
  co_yield ReactionResult::Gravity;
}

}  // namespace chipfall
