// Drawing of life buoys: a ring of the buoy's colour with white bands, its colour's shape in the
// middle so it reads without colour too.
#include "app/view/pieces/life_buoy_drawing.h"

#include <cmath>

#include "app/view/chip_shape.h"
#include "app/view/paint.h"

namespace chipfall {

void DrawLifeBuoy(const PieceDraw& d) {
  const float a = d.look.alpha;
  const float r = d.r;
  Vec2 c = d.center;
  CanvasColor ring = Shade(ChipFill(d.color), 1.0f + 0.25f * d.look.glow).WithAlpha(a);
  d.canvas.FillCircle({c.x, c.y + r * 0.12f}, r, CanvasColor{0, 0, 0, 0.28f * a});
  d.canvas.StrokeCircle(c, r * 0.72f, r * 0.5f, ring);
  // Four white bands across the ring.
  for (int i = 0; i < 4; ++i) {
    float ang = 6.2831853f * (i + 0.5f) / 4;
    Vec2 dir{std::cos(ang), std::sin(ang)};
    d.canvas.DrawLine({c.x + dir.x * r * 0.5f, c.y + dir.y * r * 0.5f},
                      {c.x + dir.x * r * 0.96f, c.y + dir.y * r * 0.96f}, r * 0.28f,
                      CanvasColor{1, 1, 1, 0.95f * a});
  }
  d.canvas.StrokeCircle(c, r * 0.97f, r * 0.06f, Shade(ChipFill(d.color), 0.6f).WithAlpha(a));
  // The colour's own shape, small, in the hole.
  DrawChip(d.canvas, d.color, c, r * 0.42f, a, d.look.glow);
}

}  // namespace chipfall
