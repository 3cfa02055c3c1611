// The firework: strikes every chip of the colour the player picks.
#pragma once

#include "board/booster.h"
#include "framework/content.h"

namespace chipfall {

class FireworkBooster : public IMultipleUseBooster {
  CHIPFALL_LIVE_CLASS(FireworkBooster)
 public:
  /// The firework's flight up over the board (a strike effect).
  TemplateRef rocketEffect;
  /// One strike per slot of the picked colour, from the firework to the slot (a strike
  /// effect; it holds the gravity lock until it lands).
  TemplateRef strikeEffect;

  void Configure(Config& config) override;
  void Initialize() override;
  std::vector<Slot*> AllowedSlots() const override;
  Routine Logic() override;
};

}  // namespace chipfall
