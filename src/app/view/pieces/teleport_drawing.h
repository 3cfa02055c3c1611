// Drawing of teleports: an entrance ring and an exit ring of one hue, numbered as a pair.
#pragma once

#include "app/view/pieces/piece_drawing.h"

namespace chipfall {

void DrawTeleport(const PieceDraw& d);

}  // namespace chipfall
