// Drawing of ingredients.
#include "app/view/pieces/ingredient_drawing.h"

#include <cmath>

#include "app/view/chip_shape.h"
#include "app/view/paint.h"

namespace chipfall {

// Builds the ingredient from back to front: a shadow, a golden body with a pointed tip, then a
// brown cap with ridges and a stalk. The cap comes after the body because it has to cover the top
// of the circle.
void DrawIngredient(const PieceDraw& d) {
  float a = d.look.alpha;
  float r = d.r;
  Vec2 c = d.center;
  d.canvas.FillCircle({c.x, c.y + r * 0.14f}, r * 0.92f, CanvasColor{0, 0, 0, 0.28f * a});
  // Body: a golden drop, narrower at the bottom (screen y grows downwards).
  d.canvas.FillCircle({c.x, c.y + r * 0.12f}, r * 0.72f,
                      CanvasColor::FromBytes(236, 178, 72).WithAlpha(a));
  // The triangle starts inside the body circle, which ends 0.84r below the centre, and runs on to
  // 0.98r, so only its point shows.
  Vec2 tip[3] = {
      {c.x - r * 0.52f, c.y + r * 0.4f}, {c.x + r * 0.52f, c.y + r * 0.4f}, {c.x, c.y + r * 0.98f}};
  d.canvas.FillPolygon(tip, CanvasColor::FromBytes(236, 178, 72).WithAlpha(a));
  d.canvas.FillCircle({c.x - r * 0.22f, c.y + r * 0.2f}, r * 0.16f,
                      CanvasColor{1, 1, 1, 0.45f * a});
  // Cap with a stalk.
  d.canvas.FillRoundedRect({c.x - r * 0.86f, c.y - r * 0.62f, r * 1.72f, r * 0.62f}, r * 0.3f,
                           CanvasColor::FromBytes(120, 72, 34).WithAlpha(a));
  // Five ridges from -0.6r to 0.6r, all within the cap's half width of 0.86r.
  for (int i = -2; i <= 2; ++i)
    d.canvas.DrawLine({c.x + i * r * 0.3f, c.y - r * 0.56f}, {c.x + i * r * 0.3f, c.y - r * 0.06f},
                      r * 0.06f, CanvasColor::FromBytes(90, 52, 24).WithAlpha(a));
  d.canvas.DrawLine({c.x, c.y - r * 0.6f}, {c.x + r * 0.12f, c.y - r * 0.92f}, r * 0.12f,
                    CanvasColor::FromBytes(90, 52, 24).WithAlpha(a));
}

}  // namespace chipfall
