// Drawing of dirt: a muddy tile, darker and thicker for every layer.
#pragma once

#include "app/view/pieces/piece_drawing.h"

namespace chipfall {

void DrawDirt(const PieceDraw& d);

}  // namespace chipfall
