// The shape each chip colour is drawn with, so colours can be told apart without seeing colour.
#pragma once

#include <vector>

#include "framework/item_color.h"
#include "platform/canvas.h"

namespace chipfall {

enum class ChipShape { Circle, Square, Diamond, Triangle, Hexagon, Star };

/// Red circle, Green square, Blue diamond, Yellow triangle, Purple hexagon, Orange star; a
/// circle for everything that is not a physical colour.
ChipShape ShapeOf(ItemColor color);
/// The fill colour of a chip colour (a neutral grey for non-physical colours).
CanvasColor ChipFill(ItemColor color);

/// The outline of a shape around `center`, `radius` its outer size, clockwise on screen. The
/// star is not convex: fill it as a fan from its centre (FillShape does).
std::vector<Vec2> ShapeOutline(ChipShape shape, Vec2 center, float radius);

/// Fills the outline as a fan from `center`, with `centerColor` there and `edgeColor` at the rim.
void FillShape(Canvas& canvas, const std::vector<Vec2>& outline, Vec2 center,
               CanvasColor centerColor, CanvasColor edgeColor);

/// A glossy chip of that colour: drop shadow, body with a light centre, rim and highlight.
/// `alpha` fades the whole chip; `glow` (0..1) brightens it for hints and presses; `scale`
/// grows or shrinks it for a moment (animations), so the chip of `radius` is only stretched.
/// Chips are kept as one picture per colour and size on canvases with layers.
void DrawChip(Canvas& canvas, ItemColor color, Vec2 center, float radius, float alpha = 1.0f,
              float glow = 0.0f, float scale = 1.0f);

}  // namespace chipfall
