// Blocks and modifiers that cover several slots: the slots they cover and how they are placed.
#include "board/big_piece.h"

#include <algorithm>

#include "board/field_assistant.h"
#include "board/slot.h"
#include "level/level_design.h"
#include "platform/log.h"

namespace chipfall {

// Checks whether a multi-slot shape fits, on the live board or in a level design, and places the
// piece from its anchor slot. Placement runs the fit check first: a piece that fails is logged and
// killed, one that fits is set up in its anchor and then attached to its slots. Blocks that hold
// no chip also clear the chips they cover. On a kill the piece is detached from its listed slots
// before the base class's own handling runs.
std::vector<int2> BigPieceSlots::Shape() {
  return BigObjectHelper::DefaultShape();
}

std::vector<int2> BigPieceSlots::CellsFrom(int2 anchor) {
  std::vector<int2> out;
  for (int2 offset : Shape()) out.push_back(anchor + offset);
  return out;
}

std::string BigPieceSlots::FitProblem(int2 anchor, bool needsFreeCells) {
  auto shape = Shape();
  // PlaceFrom sets the piece up in the anchor's slot, so that cell has to be part of the shape.
  if (std::find(shape.begin(), shape.end(), int2::zero) == shape.end())
    return "the shape does not hold its anchor (0, 0)";
  for (int2 offset : shape) {
    int2 cell = anchor + offset;
    Slot* s = Slot::HasSlot(cell);
    if (!s) return "it does not fit the board: no slot at " + cell.ToString();
    if (needsFreeCells && s->block)
      return "it does not fit the board: the slot " + cell.ToString() + " already holds a block";
  }
  return {};
}

// Unlike FitProblem, which returns the first problem it meets, this walks the whole shape and
// gathers the cells by kind, so one message can name all the missing cells or all the covered
// chips.
std::vector<std::string> BigPieceSlots::DesignFitProblems(const LevelDesign& design, int2 anchor,
                                                          bool isBlock, bool holdsChips) {
  auto shape = Shape();
  if (std::find(shape.begin(), shape.end(), int2::zero) == shape.end())
    return {"the shape does not hold its anchor (0, 0)"};
  auto list = [](const std::vector<int2>& cells) {
    std::string text;
    for (int2 c : cells) text += (text.empty() ? "" : ", ") + c.ToString();
    return text;
  };
  std::vector<int2> missing, chips;
  std::vector<std::string> out;
  for (int2 offset : shape) {
    int2 cell = anchor + offset;
    const SlotSettings* at = nullptr;
    for (const SlotSettings& s : design.slots)
      if (s.position == cell) at = &s;
    if (!at) {
      missing.push_back(cell);
      continue;
    }
    // A modifier may share its cells with blocks and chips, so an existing slot is enough for it.
    if (!isBlock) continue;
    for (const SlotContent& c : at->content) {
      if (c.type == SlotContent::Type::Block)
        out.push_back("it covers " + cell.ToString() + ", which already holds the block \"" +
                      c.name + "\"");
      if (c.type == SlotContent::Type::Chip && !holdsChips) chips.push_back(cell);
    }
  }
  // A piece that does not fit is left out whole: what else is wrong with it does not matter.
  if (!missing.empty())
    return {"it does not fit the board: " + list(missing) + " lie in holes or off the board"};
  if (!chips.empty())
    out.push_back("it covers chips at " + list(chips) +
                  ", which would be shut inside a block that holds none");
  return out;
}

void BigPieceSlots::PlaceFrom(ISlotContent* self, Slot* anchor, bool needsFreeCells) {
  std::string problem = anchor ? FitProblem(anchor->position, needsFreeCells) : "it has no anchor";
  if (!problem.empty()) {
    Log::Error(std::string(self->ClassName()) + " \"" + self->name + "\" at " +
               (anchor ? anchor->position.ToString() : std::string("?")) +
               " is left out: " + problem);
    self->Kill();
    return;
  }
  self->Setup(anchor);
  BigObjectHelper::Setup(anchor, slots, self);
}

void IBigBlock::BigSetup(Slot* anchor) {
  PlaceFrom(this, anchor, true);
  // PlaceFrom signals a misfit only by killing the piece, so this test comes before any chip is
  // taken away.
  if (killed() || CanItContainChip()) return;
  // A block that holds no chip would shut the chips of its cells away for good.
  for (Slot* s : slots) {
    if (IChip* chip = s->chip()) {
      Log::Warning(std::string(ClassName()) + " \"" + name + "\" covers the chip at " +
                   s->position.ToString() + ", which is taken away");
      s->DetachContent(chip);
      // The slot lets go of the chip first, then the chip's own link is cleared, so neither refers
      // to the other when it is hidden.
      chip->slot = nullptr;
      chip->Hide();
    }
  }
}

void IBigModifier::BigSetup(Slot* anchor) {
  PlaceFrom(this, anchor, false);
}

namespace {
void DetachFromAll(ISlotContent* self, std::vector<Slot*>& slots) {
  for (Slot* s : slots)
    if (s) s->DetachContent(self);
}
}  // namespace

void IBigBlock::OnKill() {
  DetachFromAll(this, slots);
  IBlock::OnKill();
}

void IBigModifier::OnKill() {
  DetachFromAll(this, slots);
  ISlotModifier::OnKill();
}

}  // namespace chipfall
