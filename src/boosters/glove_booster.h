// The glove: strikes one slot the player picks.
#pragma once

#include "board/booster.h"
#include "framework/content.h"

namespace chipfall {

class GloveBooster : public IMultipleUseBooster {
  CHIPFALL_LIVE_CLASS(GloveBooster)
 public:
  /// Played on the picked slot as the glove strikes (an effect; optional).
  TemplateRef effect;

  void Configure(Config& config) override;
  /// Active slots showing a physical colour (a chip, or a coloured block).
  std::vector<Slot*> AllowedSlots() const override;
  Routine Logic() override;
};

}  // namespace chipfall
