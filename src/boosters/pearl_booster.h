// Pearls: a handful of pearls now, and two more every five turns for the rest of the level.
#pragma once

#include "board/booster.h"
#include "board/piece_capabilities.h"

namespace chipfall {

class PearlBooster : public ISingleUseBooster, public ILevelRuleExclusive {
  CHIPFALL_LIVE_CLASS(PearlBooster)
 public:
  /// Pearls put on the board at once.
  static constexpr int kFirstPearls = 8;
  /// Turns between two later deliveries.
  static constexpr int kPeriod = 5;

  /// Only the rules that draw chains or tap groups.
  bool IsCompatibleWith(LevelRule* rule) override;
  Routine Logic() override;
};

}  // namespace chipfall
