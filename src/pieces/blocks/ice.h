// Ice: a one-layer block around a chip, cracked by a match next to it or any hit on its slot.
#pragma once

#include "board/next_to_match.h"
#include "board/piece_capabilities.h"
#include "board/slot_content.h"

namespace chipfall {

class Ice : public IBlock, public IDestroyable, public INeedToBeSetup {
  CHIPFALL_LIVE_CLASS(Ice)
 public:
  Ice() = default;
  Ice(const Ice& o) : IBlock(o) {}

  /// Some ice was destroyed since the ice reaction last looked (it reads and clears this).
  static inline thread_local bool crushed = false;

  void Initialize() override;
  void OnKill() override;
  Routine Destroying() override;
  int destroyReward() const override { return 1; }
  bool CanItContainChip() override { return true; }
  void OnSetupByContentInfo(Slot* slot, SlotContent& info) override {}
  void OnSetup(Slot* slot) override {}

 private:
  NextToMatch nextToMatch_;
};

}  // namespace chipfall
