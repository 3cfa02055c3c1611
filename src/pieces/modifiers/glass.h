// Glass: up to three layers under a chip; every hit on its slot cracks one.
#pragma once

#include "board/piece_capabilities.h"
#include "board/slot_content.h"
#include "pieces/layered_piece.h"

namespace chipfall {

class Glass : public LayeredPiece<ISlotModifier>, public IGoalExclusive {
  CHIPFALL_LIVE_CLASS(Glass)
 public:
  static constexpr int maxLayers = 3;

  int GetLayerCount() override { return maxLayers; }
  int destroyLayerReward() const override { return 0; }
  int destroyReward() const override { return 3; }
  /// Glass belongs to levels that collect it.
  bool IsCompatibleWithGoal(ILevelGoal* goal) override;
};

}  // namespace chipfall
