// Every piece kind's drawing.
#include "app/view/pieces/register_piece_drawings.h"

#include "app/view/pieces/block_drawing.h"
#include "app/view/pieces/chip_drawing.h"
#include "app/view/pieces/gray_bomb_drawing.h"
#include "app/view/pieces/line_bomb_drawing.h"
#include "app/view/pieces/piece_drawing.h"
#include "app/view/pieces/remote_bomb_drawing.h"
#include "app/view/pieces/square_bomb_drawing.h"

namespace chipfall {

void RegisterPieceDrawings(PieceDrawingTable& table) {
  table.SetFallback(ISlotContent::Kind::Chip, DrawLetteredChip);
  table.SetFallback(ISlotContent::Kind::Block, DrawBlock);
  table.AddClass("SimpleChip", DrawPlainChip);
  table.AddClass("SimpleBomb", DrawSquareBomb);
  table.AddClass("CrossBomb", DrawLineBomb);
  table.AddClass("GrayBomb", DrawGrayBomb);
  table.AddClass("CrossGrayBomb", DrawGrayBomb);
  table.AddClass("NodeBomb", DrawNodeBomb);
  table.AddClass("ColoredNodeBomb", DrawNodeBomb);
  table.AddClass("NodeGrayBomb", DrawGrayNodeBomb);
  table.AddClass("RocketChip", DrawRocket);
}

}  // namespace chipfall
