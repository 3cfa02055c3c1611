// Dirt: up to three layers under a chip, cleaned only by a group hit that also reaches a
// cleaner slot (one with no dirt, or with thinner dirt).
#pragma once

#include "board/buried_pieces.h"
#include "board/hit_context.h"
#include "board/piece_capabilities.h"
#include "board/slot_content.h"
#include "pieces/layered_piece.h"

namespace chipfall {

class Dirt : public LayeredPiece<ISlotModifier>, public ICoveringLayer {
  CHIPFALL_LIVE_CLASS(Dirt)
 public:
  Dirt() = default;
  Dirt(const Dirt& o) : LayeredPiece<ISlotModifier>(o) {}

  /// The most layers level data may give.
  static constexpr int maxLayers = 3;

  /// Cleanings granted and not yet applied; consumed by the next Hit.
  int clean = 0;

  void Initialize() override;
  void OnKill() override;
  /// Applies the granted cleanings; any other hit leaves the dirt as it is.
  int Hit(const HitContextPtr& context) override;
  int destroyLayerReward() const override { return 0; }
  int GetLayerCount() override { return maxLayers; }
  int destroyReward() const override { return 3; }

  /// A group hit was announced: cleans one layer when the group reaches this dirt and a
  /// cleaner slot.
  void OnHitSolution(const HitContextPtr& context);
};

}  // namespace chipfall
