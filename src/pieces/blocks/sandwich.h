// A stack of layers filling its slot (no chip inside), peeled by hits and by matches next to it.
#pragma once

#include "board/next_to_match.h"
#include "board/piece_capabilities.h"
#include "board/slot_content.h"
#include "pieces/layered_piece.h"

namespace chipfall {

class Sandwich : public LayeredPiece<IBlock> {
  CHIPFALL_LIVE_CLASS(Sandwich)
 public:
  Sandwich() = default;
  Sandwich(const Sandwich& o) : LayeredPiece<IBlock>(o), layers(o.layers) {}

  /// How many layers the template draws (setting "layers"): the most a level may give.
  int layers = 3;

  void Configure(Config& config) override;
  void Initialize() override;
  void OnKill() override;
  int destroyLayerReward() const override { return 1; }
  int GetLayerCount() override { return layers; }
  int destroyReward() const override { return 3; }
  bool CanItContainChip() override { return false; }

 private:
  NextToMatch nextToMatch_;
};

}  // namespace chipfall
