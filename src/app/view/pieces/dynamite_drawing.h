// Drawing of dynamite: a stick of its colour with a lit fuse and its countdown; below four moves
// it glows red and shakes.
#pragma once

#include "app/view/pieces/piece_drawing.h"

namespace chipfall {

void DrawDynamite(const PieceDraw& d);

}  // namespace chipfall
