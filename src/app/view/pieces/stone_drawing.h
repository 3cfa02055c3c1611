// Drawing of stones: a grey rounded rock with cracks, plainly no colour of the chips.
#pragma once

#include "app/view/pieces/piece_drawing.h"

namespace chipfall {

void DrawStone(const PieceDraw& d);
/// The rock's body in the given colours (lava draws its crust with it).
void DrawRock(const PieceDraw& d, CanvasColor light, CanvasColor dark, CanvasColor crack);

}  // namespace chipfall
