// A coloured lock around a chip that stays put: it loses a layer per hit and opens at the last.
#pragma once

#include <vector>

#include "board/hit_context.h"
#include "board/piece_capabilities.h"
#include "board/placement_check.h"
#include "board/slot_content.h"
#include "pieces/colored_piece.h"
#include "pieces/layered_piece.h"

namespace chipfall {

class LockBlock : public LayeredPiece<ColoredPiece<IBlock>> {
  CHIPFALL_LIVE_CLASS(LockBlock)
 public:
  LockBlock() = default;
  LockBlock(const LockBlock& o) : LayeredPiece<ColoredPiece<IBlock>>(o) {}

  /// The most layers level data may give a lock.
  static constexpr int maxLayers = 99;

  /// Plain chips of the chain being drawn through the lock (display only).
  int stack = 0;
  /// The lock is part of the chain being drawn.
  bool pressed = false;
  /// Hits the next hit applies at once (set when a chain through the lock is released).
  int damage = 0;

  void OnPress() override;
  void OnUnpress() override;
  void OnKill() override;
  int Hit(const HitContextPtr& context) override;
  void OnChangeLayer(int layer) override;
  int destroyLayerReward() const override { return 1; }
  int GetLayerCount() override { return maxLayers; }
  std::vector<std::string> GetSoundNames() override;
  Routine Destroying() override;
  int destroyReward() const override { return 1; }
  bool CanItContainChip() override { return true; }
  /// The layer count, and a colour the level has (a lock of another colour never matches).
  std::vector<std::string> CheckPlacement(const SlotContent& info, int2 position,
                                          const LevelDesign& design) override;
  void OnSetupByContentInfo(Slot* slot, SlotContent& info) override;

  /// A chain through the lock was released: its plain chips become the next hit's damage.
  void OnReleaseStack(const std::vector<Slot*>& stack);
  /// The chain being drawn through the lock changed: counts its plain chips for the counter.
  void OnStackCountChanged();
  /// The layers still needed once the chain being drawn is released (what the counter shows).
  int counterValue() const;

 private:
  void Unsubscribe();
  /// The level gave this lock layers: its slot's gravity is off until it opens.
  bool holdsGravity_ = false;
};

}  // namespace chipfall
