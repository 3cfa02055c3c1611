// Drawing of ingredients.
#pragma once

#include "app/view/pieces/piece_drawing.h"

namespace chipfall {

/// An acorn-like nut: brown cap over a golden body; it cannot be matched, so it has no colour.
void DrawIngredient(const PieceDraw& d);

}  // namespace chipfall
