// Drawings of the remote bombs: colour and node bombs, the gray node bomb, the rocket.
#pragma once

#include "app/view/pieces/piece_drawing.h"

namespace chipfall {

/// A dark orb with a ring of the six colours (the plain node bomb) or of its own colour.
void DrawNodeBomb(const PieceDraw& d);
/// A pale orb ringed with the colour it strikes.
void DrawGrayNodeBomb(const PieceDraw& d);
/// The coloured chip with a rocket on it; in flight it grows and spins above the board.
void DrawRocket(const PieceDraw& d);

}  // namespace chipfall
