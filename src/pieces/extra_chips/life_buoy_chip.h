// The life buoy: the coloured chip of flood levels; it matches like any chip of its colour.
#pragma once

#include "board/piece_capabilities.h"
#include "board/slot_content.h"
#include "pieces/colored_piece.h"

namespace chipfall {

class LifeBuoyChip : public ColoredPiece<IChip>,
                     public IDestroyable,
                     public INeedToBeSetup,
                     public IGoalExclusive,
                     public IGeneratedWithProbability {
  CHIPFALL_LIVE_CLASS(LifeBuoyChip)
 public:
  Routine Destroying() override;
  int destroyReward() const override { return 1; }
  void OnSetupByContentInfo(Slot* slot, SlotContent& info) override;
  /// Made in play: a colour of the session.
  void OnSetup(Slot* slot) override;
  /// Belongs to flood levels.
  bool IsCompatibleWithGoal(ILevelGoal* goal) override;
};

}  // namespace chipfall
