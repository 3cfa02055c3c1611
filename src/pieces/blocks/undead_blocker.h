// A wall in a slot: holds no chip, takes every hit and never breaks.
#pragma once

#include "board/piece_capabilities.h"
#include "board/slot_content.h"

namespace chipfall {

class UndeadBlocker : public IBlock, public INeedToBeSetup {
  CHIPFALL_LIVE_CLASS(UndeadBlocker)
 public:
  bool CanItContainChip() override { return false; }
  void OnSetupByContentInfo(Slot* slot, SlotContent& info) override {}
  void OnSetup(Slot* slot) override {}
};

}  // namespace chipfall
