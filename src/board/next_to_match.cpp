// The rule by which blocks and stones take a hit when a chip next to them goes in a match.
#include "board/next_to_match.h"

#include <string_view>

#include "board/project.h"
#include "board/slot.h"

namespace chipfall {

void NextToMatch::Listen(ISlotContent* owner, Filter concerns) {
  Stop();
  owner_ = owner;
  concerns_ = std::move(concerns);
  Project::onSlotContentPrepareToDestroy.Add([this](ISlotContent* p) { OnPrepareToDestroy(p); },
                                             this);
}

void NextToMatch::Stop() {
  Project::onSlotContentPrepareToDestroy.RemoveOwner(this);
  owner_ = nullptr;
}

bool NextToMatch::IsMatchedChip(const ISlotContent* piece) {
  if (!piece || !piece->isChip() || !piece->context) return false;
  return piece->context->reason == HitReason::Matching;
}

bool NextToMatch::Touches(const Slot* own, const Slot* at) {
  return own && at && own->position.FourSideDistanceTo(at->position) <= 1;
}

void NextToMatch::OnPrepareToDestroy(ISlotContent* piece) {
  ISlotContent* owner = owner_;
  if (!owner || piece == owner || owner->destroying() || !owner->slot) return;
  if (!IsMatchedChip(piece) || !piece->slot) return;
  if (concerns_ && !concerns_(piece, piece->slot)) return;
  // The chips of one match share its context: the owner reacts to the first of them only.
  if (auto last = last_.lock(); last && last == piece->context) return;
  last_ = piece->context;
  owner->slot->HitAndScore();
}

}  // namespace chipfall
