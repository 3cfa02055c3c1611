// Drawing of the chain rule's chain: its line through the drawn slots and on to the pointer,
// and the screen tint in the chain's colour.
#pragma once

#include "app/view/board_layout.h"
#include "platform/canvas.h"

namespace chipfall {

/// The chain being drawn (or the part of a released one still to go), when the level plays
/// the chain rule; nothing otherwise.
void DrawChainLine(Canvas& canvas, const BoardLayout& layout, float alpha);

/// A line of help under the board: how to draw before the first chain, and what a long chain
/// does while a chain nears that length.
void DrawChainHint(Canvas& canvas, const BoardLayout& layout, float alpha);

/// The screen tinted towards the chain's colour, as far as the chain is long.
void DrawChainBackground(Canvas& canvas, RectF screen);

}  // namespace chipfall
