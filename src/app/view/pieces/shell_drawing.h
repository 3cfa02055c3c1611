// Drawing of shells: a clam over all its cells that opens a little when hit.
#pragma once

#include "app/view/pieces/piece_drawing.h"

namespace chipfall {

void DrawShell(const PieceDraw& d);

}  // namespace chipfall
