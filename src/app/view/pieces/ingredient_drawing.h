// Drawing of ingredients and of the life buoys of flood levels.
#pragma once

#include "app/view/pieces/piece_drawing.h"

namespace chipfall {

/// An acorn-like nut: brown cap over a golden body; it cannot be matched, so it has no colour.
void DrawIngredient(const PieceDraw& d);
/// A ring buoy in the chip's colour with white bands.
void DrawFloodBuoy(const PieceDraw& d);

}  // namespace chipfall
