// The ordinary coloured chip: the default content of a new slot, worth one point when destroyed.
#pragma once

#include "board/piece_capabilities.h"
#include "board/slot_content.h"
#include "pieces/colored_piece.h"

namespace chipfall {

class SimpleChip : public ColoredPiece<IChip>,
                   public IDestroyable,
                   public IDefaultSlotContent,
                   public INeedToBeSetup,
                   public IShuffled {
  CHIPFALL_LIVE_CLASS(SimpleChip)
 public:
  Routine Destroying() override;
  int destroyReward() const override { return 1; }
  bool CanBeSetInNewSlot(const LevelDesign& design, const SlotSettings& slot) override {
    return true;
  }
  void OnSetupByContentInfo(Slot* slot, SlotContent& info) override;
  /// A chip made in play always takes a random colour of the session palette.
  void OnSetup(Slot* slot) override;
};

}  // namespace chipfall
