// Drawing of undead blockers: a stone wall that never breaks.
#include "app/view/pieces/stone_wall_drawing.h"

namespace chipfall {

void DrawStoneWall(const PieceDraw& d) {
  float a = d.look.alpha;
  float s = d.radius * 0.94f;
  Vec2 c = d.center;
  RectF r{c.x - s, c.y - s, 2 * s, 2 * s};
  d.canvas.FillRoundedRect({r.x, r.y + 2, r.w, r.h}, s * 0.15f, CanvasColor{0, 0, 0, 0.35f * a});
  d.canvas.FillRoundedRect(r, s * 0.15f, CanvasColor::FromBytes(112, 108, 124).WithAlpha(a));
  // Mortar lines of three brick rows, the middle one offset by half a brick.
  CanvasColor mortar = CanvasColor::FromBytes(70, 66, 82).WithAlpha(a);
  float w = s * 0.08f;
  for (int row = 1; row < 3; ++row) {
    float y = r.y + r.h * row / 3.0f;
    d.canvas.DrawLine({r.x, y}, {r.x + r.w, y}, w, mortar);
  }
  for (int row = 0; row < 3; ++row) {
    float y0 = r.y + r.h * row / 3.0f, y1 = r.y + r.h * (row + 1) / 3.0f;
    float x = row == 1 ? c.x : c.x - s * 0.5f;
    d.canvas.DrawLine({x, y0}, {x, y1}, w, mortar);
    if (row != 1) d.canvas.DrawLine({x + s, y0}, {x + s, y1}, w, mortar);
  }
  d.canvas.FillRoundedRect({r.x + s * 0.1f, r.y + s * 0.08f, r.w - s * 0.2f, s * 0.12f}, s * 0.06f,
                           CanvasColor{1, 1, 1, 0.18f * a});
}

}  // namespace chipfall
