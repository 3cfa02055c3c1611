// Drawing of locks: a cage in the lock's colour over its chip, with the layers still to open.
#pragma once

#include "app/view/pieces/piece_drawing.h"

namespace chipfall {

void DrawLockBlock(const PieceDraw& d);

}  // namespace chipfall
