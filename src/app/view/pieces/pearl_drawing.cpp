// Drawing of pearls: a shining white ball with a rim of every colour.
#include "app/view/pieces/pearl_drawing.h"

#include <cmath>

#include "app/view/chip_shape.h"

namespace chipfall {

void DrawPearl(const PieceDraw& d) {
  float a = d.look.alpha;
  float r = d.r;
  Vec2 c = d.center;
  d.canvas.FillCircle({c.x, c.y + r * 0.12f}, r, CanvasColor{0, 0, 0, 0.28f * a});
  // A rim of the six chip colours: a pearl matches each of them.
  for (int i = 0; i < 6; ++i) {
    float t0 = 6.2831853f * i / 6, t1 = 6.2831853f * (i + 1) / 6;
    Vec2 tri[3] = {c,
                   {c.x + std::cos(t0) * r, c.y + std::sin(t0) * r},
                   {c.x + std::cos(t1) * r, c.y + std::sin(t1) * r}};
    d.canvas.FillPolygon(tri, ChipFill(static_cast<ItemColor>(i)).WithAlpha(a));
  }
  std::vector<Vec2> body = ShapeOutline(ChipShape::Circle, c, r * 0.8f);
  float glow = d.look.glow;
  FillShape(d.canvas, body, {c.x - r * 0.25f, c.y - r * 0.3f}, CanvasColor{1, 1, 1, a},
            CanvasColor{0.82f + 0.18f * glow, 0.84f + 0.16f * glow, 0.95f, a});
  d.canvas.FillCircle({c.x - r * 0.28f, c.y - r * 0.3f}, r * 0.18f, CanvasColor{1, 1, 1, 0.9f * a});
}

}  // namespace chipfall
