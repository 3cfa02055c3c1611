// Drawing of lava: a dark crust over glowing embers that breathe; new lava swells out of a
// bright flash as it spreads.
#pragma once

#include "app/view/pieces/piece_drawing.h"

namespace chipfall {

void DrawLava(const PieceDraw& d);

}  // namespace chipfall
