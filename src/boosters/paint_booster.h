// Paint: repaints a connected patch of chips in one of the level's colours.
#pragma once

#include "board/booster.h"
#include "board/piece_capabilities.h"
#include "framework/content.h"

namespace chipfall {

class PaintBooster : public ISingleUseBooster, public ILevelRuleExclusive {
  CHIPFALL_LIVE_CLASS(PaintBooster)
 public:
  int chipsCount = 12;
  /// The flight that carries the paint to each slot (a strike effect; none: painted at once).
  TemplateRef rocektEffect;
  /// Kept for the look; the logic does not use it.
  TemplateRef paintEffect;

  void Configure(Config& config) override;
  /// Only the rules that draw chains or tap groups.
  bool IsCompatibleWith(LevelRule* rule) override;
  Routine Logic() override;
};

}  // namespace chipfall
