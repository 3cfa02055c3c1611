// Drawing of gummy bears: a jelly bear lying over its cells, seen as the dirt over it goes.
#pragma once

#include "app/view/pieces/piece_drawing.h"

namespace chipfall {

void DrawGummyBear(const PieceDraw& d);

}  // namespace chipfall
