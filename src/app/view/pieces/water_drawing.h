// Drawing of water and ingredient exits: marks on the slot under the chip.
#pragma once

#include "app/view/pieces/piece_drawing.h"

namespace chipfall {

void DrawWater(const PieceDraw& d);
void DrawIngredientExit(const PieceDraw& d);

}  // namespace chipfall
