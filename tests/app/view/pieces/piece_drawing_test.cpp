// The piece-drawing table: a template's look wins over its class, the class over the kind.
#include "app/view/pieces/piece_drawing.h"

#include <gtest/gtest.h>

#include "app/register_classes.h"
#include "framework/cached_cast.h"
#include "framework/content.h"

namespace chipfall {
namespace {

class TableChip : public IChip {
  CHIPFALL_LIVE_CLASS(TableChip)
};
class OtherChip : public IChip {
  CHIPFALL_LIVE_CLASS(OtherChip)
};
class TableBlock : public IBlock {
  CHIPFALL_LIVE_CLASS(TableBlock)
};
class TableModifier : public ISlotModifier {
  CHIPFALL_LIVE_CLASS(TableModifier)
};

void ByLook(const PieceDraw&) {}
void ByClass(const PieceDraw&) {}
void ChipFallback(const PieceDraw&) {}
void BlockFallback(const PieceDraw&) {}

TEST(PieceDrawingTableTest, LookThenClassThenKind) {
  PieceDrawingTable table;
  table.AddClass("TableChip", ByClass);
  table.AddLook("shiny", ByLook);
  table.SetFallback(ISlotContent::Kind::Chip, ChipFallback);
  table.SetFallback(ISlotContent::Kind::Block, BlockFallback);

  Template shiny, unknownLook, plain;
  shiny.look = "shiny";
  unknownLook.look = "no such look";
  TableChip chip;
  EXPECT_EQ(table.Find(chip), ByClass);
  chip.original = &plain;
  EXPECT_EQ(table.Find(chip), ByClass);
  chip.original = &unknownLook;
  EXPECT_EQ(table.Find(chip), ByClass);
  chip.original = &shiny;
  EXPECT_EQ(table.Find(chip), ByLook);

  OtherChip other;
  EXPECT_EQ(table.Find(other), ChipFallback);
  other.original = &shiny;
  EXPECT_EQ(table.Find(other), ByLook);

  TableBlock block;
  EXPECT_EQ(table.Find(block), BlockFallback);
  // Modifiers have no fallback: one without a drawing of its own (a generator) is not drawn.
  TableModifier modifier;
  EXPECT_EQ(table.Find(modifier), nullptr);
  modifier.original = &unknownLook;
  EXPECT_EQ(table.Find(modifier), nullptr);
  modifier.original = &shiny;
  EXPECT_EQ(table.Find(modifier), ByLook);
}

TEST(PieceDrawingTableTest, EveryShippedPieceClassHasADrawingOfItsOwn) {
  // The game's table: no chip class of the shipped content falls back to the lettered chip.
  RegisterAllClasses();
  const PieceDrawingTable& table = PieceDrawings();
  for (const char* cls :
       {"SimpleChip", "SimpleBomb", "CrossBomb", "GrayBomb", "CrossGrayBomb", "Pearl", "Dynamite",
        "StoneChip", "LavaChip", "LifeBuoyChip", "IngredientChip"}) {
    auto piece = ClassFactory::Make(cls);
    ASSERT_NE(piece, nullptr) << cls;
    auto* content = CachedCast<ISlotContent>(piece.get());
    ASSERT_NE(content, nullptr) << cls;
    TableChip unknown;
    EXPECT_NE(table.Find(*content), table.Find(unknown)) << cls;
  }
  // Blocks and modifiers: none falls back to the lettered tile, none is left undrawn.
  TableBlock unknownBlock;
  for (const char* cls : {"Ice", "LockBlock", "Sandwich", "UndeadBlocker", "Shell", "Dirt", "Glass",
                          "Water", "Teleport", "IngredientHolder", "GummyBear"}) {
    auto piece = ClassFactory::Make(cls);
    ASSERT_NE(piece, nullptr) << cls;
    auto* content = CachedCast<ISlotContent>(piece.get());
    ASSERT_NE(content, nullptr) << cls;
    EXPECT_NE(table.Find(*content), nullptr) << cls;
    EXPECT_NE(table.Find(*content), table.Find(unknownBlock)) << cls;
  }
}

}  // namespace
}  // namespace chipfall
