// Extra moves: adds moves to the level, one flight per move.
#pragma once

#include "board/booster.h"
#include "framework/content.h"

namespace chipfall {

class ExtraMovesBooster : public ISingleUseBooster {
  CHIPFALL_LIVE_CLASS(ExtraMovesBooster)
 public:
  int movesCount = 5;
  /// The flight of each move to the moves counter (a strike effect; none: moves at once).
  TemplateRef effect;

  void Configure(Config& config) override;
  Routine Logic() override;
};

}  // namespace chipfall
