// Drawing of life buoys: a ring of the buoy's colour with white bands, its colour's shape in the
// middle so it reads without colour too.
#pragma once

#include "app/view/pieces/piece_drawing.h"

namespace chipfall {

void DrawLifeBuoy(const PieceDraw& d);

}  // namespace chipfall
