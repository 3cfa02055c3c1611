// Drawing of pearls: a shining white ball with a rim of every colour.
#pragma once

#include "app/view/pieces/piece_drawing.h"

namespace chipfall {

void DrawPearl(const PieceDraw& d);

}  // namespace chipfall
