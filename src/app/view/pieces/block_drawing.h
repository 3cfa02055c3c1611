// Drawing of blocks without a drawing of their own: a pale tile with the kind's short name.
#pragma once

#include "app/view/pieces/piece_drawing.h"

namespace chipfall {

void DrawBlock(const PieceDraw& d);

}  // namespace chipfall
