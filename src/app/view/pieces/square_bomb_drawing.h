// Drawing of the square bomb: a chip in a bright double ring.
#pragma once

#include "app/view/pieces/piece_drawing.h"

namespace chipfall {

void DrawSquareBomb(const PieceDraw& d);

}  // namespace chipfall
