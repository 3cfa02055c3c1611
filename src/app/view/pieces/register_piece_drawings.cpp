// Every piece kind's drawing.
#include "app/view/pieces/register_piece_drawings.h"

#include "app/view/pieces/block_drawing.h"
#include "app/view/pieces/chip_drawing.h"
#include "app/view/pieces/dirt_drawing.h"
#include "app/view/pieces/dynamite_drawing.h"
#include "app/view/pieces/glass_drawing.h"
#include "app/view/pieces/gray_bomb_drawing.h"
#include "app/view/pieces/gummy_bear_drawing.h"
#include "app/view/pieces/ice_drawing.h"
#include "app/view/pieces/ingredient_drawing.h"
#include "app/view/pieces/lava_drawing.h"
#include "app/view/pieces/life_buoy_drawing.h"
#include "app/view/pieces/line_bomb_drawing.h"
#include "app/view/pieces/lock_drawing.h"
#include "app/view/pieces/pearl_drawing.h"
#include "app/view/pieces/piece_drawing.h"
#include "app/view/pieces/remote_bomb_drawing.h"
#include "app/view/pieces/sandwich_drawing.h"
#include "app/view/pieces/shell_drawing.h"
#include "app/view/pieces/square_bomb_drawing.h"
#include "app/view/pieces/stone_drawing.h"
#include "app/view/pieces/stone_wall_drawing.h"
#include "app/view/pieces/teleport_drawing.h"
#include "app/view/pieces/water_drawing.h"

namespace chipfall {

// Fills the given table with the two fallbacks by kind and one entry per class name. PieceDrawings
// calls it once while building the shared table, which is const from then on, so a new drawing has
// to be added here. The keys must equal what ClassName() returns, letter for letter. A key that
// does not match raises no error: a chip or block gets its fallback and a modifier is not drawn.
void RegisterPieceDrawings(PieceDrawingTable& table) {
  table.SetFallback(ISlotContent::Kind::Chip, DrawLetteredChip);
  table.SetFallback(ISlotContent::Kind::Block, DrawBlock);
  table.AddClass("SimpleChip", DrawPlainChip);
  table.AddClass("SimpleBomb", DrawSquareBomb);
  table.AddClass("CrossBomb", DrawLineBomb);
  table.AddClass("GrayBomb", DrawGrayBomb);
  // The lookup knows nothing of base classes, so a class that shares another's drawing still needs
  // its own line.
  table.AddClass("CrossGrayBomb", DrawGrayBomb);
  table.AddClass("Pearl", DrawPearl);
  table.AddClass("Ice", DrawIce);
  table.AddClass("LockBlock", DrawLockBlock);
  table.AddClass("Sandwich", DrawSandwich);
  table.AddClass("UndeadBlocker", DrawStoneWall);
  table.AddClass("Shell", DrawShell);
  table.AddClass("Dirt", DrawDirt);
  table.AddClass("Glass", DrawGlass);
  table.AddClass("Water", DrawWater);
  table.AddClass("Teleport", DrawTeleport);
  // This drawer comes from water_drawing.h, along with DrawWater.
  table.AddClass("IngredientHolder", DrawIngredientExit);
  table.AddClass("GummyBear", DrawGummyBear);
  table.AddClass("NodeBomb", DrawNodeBomb);
  // Both node bombs share a drawer, which tells them apart by the piece's colour.
  table.AddClass("ColoredNodeBomb", DrawNodeBomb);
  table.AddClass("NodeGrayBomb", DrawGrayNodeBomb);
  table.AddClass("RocketChip", DrawRocket);
  table.AddClass("Dynamite", DrawDynamite);
  table.AddClass("StoneChip", DrawStone);
  // Lava is drawn on the same rock body as the stone above, in other colours.
  table.AddClass("LavaChip", DrawLava);
  table.AddClass("LifeBuoyChip", DrawLifeBuoy);
  table.AddClass("IngredientChip", DrawIngredient);
}

}  // namespace chipfall
