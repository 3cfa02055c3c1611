// Blocks.
#include "app/view/pieces/block_drawing.h"

#include "app/view/paint.h"

namespace chipfall {

// Draws a pale rounded tile with the short name centred on it. The tile reaches 90% of the radius
// on each side, which leaves a gap between neighbouring cells.
void DrawBlock(const PieceDraw& d) {
  Vec2 c = d.center;
  float radius = d.radius;
  float alpha = d.look.alpha;
  d.canvas.FillRoundedRect({c.x - radius * 0.9f, c.y - radius * 0.9f, radius * 1.8f, radius * 1.8f},
                           radius * 0.25f,
                           CanvasColor::FromBytes(200, 230, 255, 200).WithAlpha(alpha));
  ShadowText(d.canvas, d.piece.shortName, c, radius * 0.8f, Palette::ink, TextAlignH::Center,
             TextAlignV::Middle, true, alpha);
}

}  // namespace chipfall
