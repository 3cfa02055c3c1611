// Drawing of water and ingredient exits: marks on the slot under the chip.
#include "app/view/pieces/water_drawing.h"

#include "app/view/paint.h"

namespace chipfall {

// Draws flat marks sized by the cell's radius and not by the body's, so the look's scale does not
// change them; only its alpha does.
void DrawWater(const PieceDraw& d) {
  float a = d.look.alpha;
  float s = d.radius * 0.96f;
  Vec2 c = d.center;
  d.canvas.FillRoundedRect({c.x - s, c.y - s, 2 * s, 2 * s}, s * 0.2f,
                           CanvasColor::FromBytes(40, 120, 220, 170).WithAlpha(a));
  for (int i = 0; i < 3; ++i) {
    // The waves lie at -0.5 s, 0 and 0.5 s from the centre.
    float y = c.y - s * 0.5f + i * s * 0.5f;
    d.canvas.DrawLine({c.x - s * 0.7f, y}, {c.x - s * 0.2f, y - s * 0.12f}, s * 0.07f,
                      CanvasColor{1, 1, 1, 0.45f * a});
    // Starts where the first stroke ended, so both form one crest.
    d.canvas.DrawLine({c.x - s * 0.2f, y - s * 0.12f}, {c.x + s * 0.3f, y}, s * 0.07f,
                      CanvasColor{1, 1, 1, 0.45f * a});
  }
}

void DrawIngredientExit(const PieceDraw& d) {
  float a = d.look.alpha;
  float s = d.radius;
  // The arrow's tip ends at 0.78 + 0.18 = 0.96 of the radius, just inside the cell's lower edge.
  Vec2 c{d.center.x, d.center.y + s * 0.78f};
  Vec2 tri[3] = {
      {c.x, c.y + s * 0.18f}, {c.x - s * 0.3f, c.y - s * 0.14f}, {c.x + s * 0.3f, c.y - s * 0.14f}};
  d.canvas.FillPolygon(tri, Palette::gold.WithAlpha(a));
}

}  // namespace chipfall
