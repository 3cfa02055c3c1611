// Drawing of the grey bombs: a colourless round bomb with a lit fuse, and line marks when it
// fires along lines.
#pragma once

#include "app/view/pieces/piece_drawing.h"

namespace chipfall {

void DrawGrayBomb(const PieceDraw& d);

}  // namespace chipfall
