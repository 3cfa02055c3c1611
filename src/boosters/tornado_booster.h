// The tornado: shuffles the board once the player taps it.
#pragma once

#include "board/booster.h"

namespace chipfall {

class TornadoBooster : public IMultipleUseBooster {
  CHIPFALL_LIVE_CLASS(TornadoBooster)
 public:
  void Initialize() override;
  /// Active slots without a block that show one of the six chip colours.
  std::vector<Slot*> AllowedSlots() const override;
  std::vector<std::string> RequriedLocalizationKeys() const override;
  Routine Logic() override;
};

}  // namespace chipfall
