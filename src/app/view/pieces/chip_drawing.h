// Drawings of plain chips: the coloured shape alone, or with the kind's letter on it.
#pragma once

#include "app/view/pieces/piece_drawing.h"

namespace chipfall {

/// The coloured chip shape.
void DrawPlainChip(const PieceDraw& d);
/// The chip shape with the first letter of the piece's short name (chip kinds without a
/// drawing of their own).
void DrawLetteredChip(const PieceDraw& d);

}  // namespace chipfall
