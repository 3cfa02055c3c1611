// The pearl: a chip of every colour at once, so it joins any match.
#pragma once

#include "board/piece_capabilities.h"
#include "board/slot_content.h"

namespace chipfall {

class Pearl : public IChip,
              public IColored,
              public IDestroyable,
              public IGeneratedWithProbability,
              public IShuffled {
  CHIPFALL_LIVE_CLASS(Pearl)
 public:
  void OnPress() override;
  void OnUnpress() override;
  void OnKill() override;
  /// Always Universal; writing a colour changes nothing.
  ItemColor color() const override { return ItemColor::Universal; }
  void SetColor(ItemColor) override {}
  Routine Destroying() override;
  int destroyReward() const override { return 1; }
  /// Shows the colour of the chain being drawn (its colour itself never changes).
  void UpdateColor(ItemColor chainColor);
  /// Under the chain rule: takes the colour of the chain being drawn.
  void UpdateColor();
};

}  // namespace chipfall
