// The ordinary coloured chip: the default content of a new slot, worth one point when destroyed.
#include "pieces/chips/simple_chip.h"

#include "board/session_info.h"
#include "board/slot_content.h"
#include "level/slot_content.h"
#include "pieces/piece_color.h"

namespace chipfall {

Routine SimpleChip::Destroying() {
  if (SessionInfo::current) SessionInfo::current->AddScorePoint(1);
  PlayCue("Destroying");
  while (animator.IsPlaying("Destroying")) co_yield Wait::Frame;
}

void SimpleChip::OnSetupByContentInfo(Slot* slot, SlotContent& info) {
  TakeColorOf(info);
}

void SimpleChip::OnSetup(Slot* slot) {
  TakeColor(PieceColor::RandomSessionColor(_color));
}

}  // namespace chipfall
