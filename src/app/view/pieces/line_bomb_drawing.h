// Drawing of line bombs: a chip with white stripes and arrows along the directions it fires in.
#pragma once

#include "app/view/pieces/piece_drawing.h"

namespace chipfall {

void DrawLineBomb(const PieceDraw& d);
/// The stripes and arrows alone (also over the grey bombs); nothing for a piece that fires in
/// no fixed line.
void DrawLineBombMarks(const PieceDraw& d);

}  // namespace chipfall
