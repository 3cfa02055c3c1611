// Drawing of undead blockers: a stone wall that never breaks.
#pragma once

#include "app/view/pieces/piece_drawing.h"

namespace chipfall {

void DrawStoneWall(const PieceDraw& d);

}  // namespace chipfall
