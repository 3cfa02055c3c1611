// Drawing of glass: a frosted pane under the chip, more cracked with every layer lost.
#pragma once

#include "app/view/pieces/piece_drawing.h"

namespace chipfall {

void DrawGlass(const PieceDraw& d);

}  // namespace chipfall
