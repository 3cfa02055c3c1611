// Blocks and modifiers that cover several slots: the slots they cover and how they are placed.
#pragma once

#include <vector>

#include "board/piece_capabilities.h"
#include "board/placement_check.h"
#include "board/slot_content.h"

namespace chipfall {

/// What the two multi-slot kinds share: the covered slots and the placement from an anchor.
class BigPieceSlots : public IBigObject {
 public:
  /// The slots the piece covers, anchor first, in the order of its shape.
  std::vector<Slot*> slots;
  std::vector<Slot*>& GetSlots() override { return slots; }
  std::vector<int2> Shape() override;
  /// The cells the shape covers from an anchor at `anchor`.
  std::vector<int2> CellsFrom(int2 anchor);
  /// Every cell of the shape at `anchor` has a slot, none holds a block when `needsFreeCells`,
  /// and the shape holds its anchor; otherwise a message saying what is wrong.
  std::string FitProblem(int2 anchor, bool needsFreeCells);
  /// The same test against a level design (for the level check); a block that holds no chip
  /// also wants its cells empty of chips.
  std::vector<std::string> DesignFitProblems(const LevelDesign& design, int2 anchor, bool isBlock,
                                             bool holdsChips);

 protected:
  /// Places `self` in its anchor and attaches it to every other covered slot; when the shape
  /// does not fit, logs why and kills `self` instead (the level plays without it).
  void PlaceFrom(ISlotContent* self, Slot* anchor, bool needsFreeCells);
};

/// A block covering several slots.
class IBigBlock : public IBlock, public BigPieceSlots, public IPlacementCheck {
 public:
  std::vector<std::string> CheckPlacement(const SlotContent& info, int2 position,
                                          const LevelDesign& design) override {
    return DesignFitProblems(design, position, true, CanItContainChip());
  }
  /// A shape that leaves the board or meets another block is left out with a logged message.
  void BigSetup(Slot* anchor) override;
  void OnKill() override;
};

/// A modifier covering several slots.
class IBigModifier : public ISlotModifier, public BigPieceSlots, public IPlacementCheck {
 public:
  std::vector<std::string> CheckPlacement(const SlotContent& info, int2 position,
                                          const LevelDesign& design) override {
    return DesignFitProblems(design, position, false, true);
  }
  /// A shape that leaves the board is left out with a logged message.
  void BigSetup(Slot* anchor) override;
  void OnKill() override;
};

}  // namespace chipfall
