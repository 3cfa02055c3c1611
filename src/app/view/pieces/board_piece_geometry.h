// Screen geometry shared by the drawings of blocks and modifiers: covered areas, layer counts,
// cracks, pips.
#pragma once

#include "app/view/pieces/piece_drawing.h"

namespace chipfall {

/// The screen rectangle a piece covers: its own cell, or every cell of a multi-slot piece.
RectF CoveredRect(const PieceDraw& d);
/// The cell of the board coordinate `cell`, seen from the piece's own cell.
Vec2 CellCenterFrom(const PieceDraw& d, int2 cell);
/// The piece's layers left, kept in 1..most (1 for a piece without layers).
int ShownLayers(const PieceDraw& d, int most);
/// `count` small dots along the bottom edge of the cell (a layer count readable at a glance).
void DrawLayerPips(const PieceDraw& d, int count, CanvasColor color);
/// Crack lines across a cell, `count` of them (0: none), the same pattern every frame.
void DrawCracks(const PieceDraw& d, int count, CanvasColor color);

}  // namespace chipfall
