// The square bomb: a coloured chip whose blast hits its own slot and the eight around it at once.
#include "pieces/chips/simple_bomb.h"

#include "board/slot.h"
#include "board/slot_content.h"
#include "level/slot_content.h"
#include "pieces/chips/square_blast.h"
#include "pieces/piece_color.h"

namespace chipfall {

void SimpleBomb::Explode() {
  if (slot) slot->HitAndScore(nullptr);
}

Routine SimpleBomb::Destroying() {
  IChip::Explode(worldPosition(), pushRadius, pushForce);
  PlayCue("Destroying");
  if (slot) SquareBlast::HitGroup(SquareBlast::Group(slot->position, slot));
  while (animator.IsPlaying("Destroying")) co_yield Wait::Frame;
}

void SimpleBomb::OnSetupByContentInfo(Slot* slot, SlotContent& info) {
  TakeColorOf(info);
}

void SimpleBomb::OnSetup(Slot* slot) {
  TakeColor(PieceColor::KeepPhysicalOrRandom(_color));
}

}  // namespace chipfall
