// A gummy bear buried under dirt over several slots; freed by the first hit once no live dirt
// covers any of its slots.
#pragma once

#include "board/big_piece.h"
#include "board/buried_pieces.h"

namespace chipfall {

class GummyBear : public IBigModifier,
                  public IGoalExclusive,
                  public IDestroyable,
                  public IBuriedPiece {
  CHIPFALL_LIVE_CLASS(GummyBear)
 public:
  GummyBear() = default;
  GummyBear(const GummyBear& o) : IBigModifier(o), size(o.size) {}

  /// The covered rectangle (settings "width" and "height"), anchored at its bottom-left slot.
  int2 size{2, 3};

  void Configure(Config& config) override;
  std::vector<int2> Shape() override;
  /// Nothing happens while dirt covers any of its slots.
  int Hit(const HitContextPtr& context) override;
  Routine Destroying() override;
  int destroyReward() const override { return 10; }
  bool IsCompatibleWithGoal(ILevelGoal* goal) override;
  /// Some slot of the bear still holds dirt that is not destroying.
  bool Buried() const;
};

}  // namespace chipfall
