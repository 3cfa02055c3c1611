// The square bomb: a coloured chip whose blast hits its own slot and the eight around it at once.
#pragma once

#include "board/piece_capabilities.h"
#include "board/slot_content.h"
#include "pieces/colored_piece.h"

namespace chipfall {

class SimpleBomb : public ColoredPiece<IChip>,
                   public IBomb,
                   public virtual IDestroyable,
                   public INeedToBeSetup {
  CHIPFALL_LIVE_CLASS(SimpleBomb)
 public:
  /// Hits its own slot without a context, which starts its destroying.
  void Explode() override;
  Routine Destroying() override;
  int destroyReward() const override { return 3; }
  void OnSetupByContentInfo(Slot* slot, SlotContent& info) override;
  /// Keeps a physical colour it already holds (a match sets it); else a random palette colour.
  void OnSetup(Slot* slot) override;

  /// Push on the chips around the blast: radius in board units, force.
  static constexpr float pushRadius = 3;
  static constexpr float pushForce = 100;
};

}  // namespace chipfall
