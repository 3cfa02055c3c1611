// Drawing of ice: a frosted pane over the chip it holds, cracking as it breaks.
#pragma once

#include "app/view/pieces/piece_drawing.h"

namespace chipfall {

void DrawIce(const PieceDraw& d);

}  // namespace chipfall
