// Drawing of sandwiches: one slab per layer left, stacked in the cell.
#pragma once

#include "app/view/pieces/piece_drawing.h"

namespace chipfall {

void DrawSandwich(const PieceDraw& d);

}  // namespace chipfall
