// The square bomb.
#include "app/view/pieces/square_bomb_drawing.h"

#include "app/view/chip_shape.h"
#include "app/view/paint.h"
#include "app/view/pieces/chip_drawing.h"

namespace chipfall {

// Draws the plain chip first and then lays a white ring, a darker ring of the chip's colour and a
// white centre dot over it, so the chip must stay first.
void DrawSquareBomb(const PieceDraw& d) {
  DrawPlainChip(d);
  float a = d.look.alpha;
  d.canvas.StrokeCircle(d.center, d.r * 1.12f, d.r * 0.14f, CanvasColor{1, 1, 1, 0.95f * a});
  d.canvas.StrokeCircle(d.center, d.r * 0.98f, d.r * 0.08f,
                        Shade(ChipFill(d.color), 0.5f).WithAlpha(a));
  d.canvas.FillCircle(d.center, d.r * 0.22f, CanvasColor{1, 1, 1, 0.9f * a});
}

}  // namespace chipfall
