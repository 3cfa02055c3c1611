// Drawing of shells: a clam over all its cells that opens a little when hit.
#include "app/view/pieces/shell_drawing.h"

#include <cmath>
#include <vector>

#include "app/view/paint.h"
#include "app/view/pieces/board_piece_geometry.h"

namespace chipfall {

void DrawShell(const PieceDraw& d) {
  float a = d.look.alpha;
  RectF r = CoveredRect(d);
  float pad = d.radius * 0.12f;
  r = {r.x + pad, r.y + pad, r.w - 2 * pad, r.h - 2 * pad};
  Vec2 c{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
  float open = d.look.glow;  // a hit lifts the lid for a moment
  // The lower half, the pearl glowing inside when it opens, and the ribbed lid.
  d.canvas.FillRoundedRect({r.x, c.y, r.w, r.h * 0.5f}, r.h * 0.2f,
                           CanvasColor::FromBytes(226, 150, 170).WithAlpha(a));
  if (open > 0.05f)
    d.canvas.FillCircle({c.x, c.y + r.h * 0.05f}, r.h * 0.14f,
                        CanvasColor{1, 1, 1, std::min(1.0f, open * 1.5f) * a});
  float lift = r.h * 0.12f * open;
  std::vector<Vec2> lid;
  const int n = 14;
  for (int i = 0; i <= n; ++i) {
    float t = 3.14159265f * i / n;
    lid.push_back({c.x - std::cos(t) * r.w * 0.5f, c.y - lift - std::sin(t) * r.h * 0.5f});
  }
  d.canvas.FillPolygon(lid, CanvasColor::FromBytes(250, 196, 206).WithAlpha(a));
  for (int i = 1; i < 6; ++i) {
    float t = 3.14159265f * i / 6;
    Vec2 tip{c.x - std::cos(t) * r.w * 0.46f, c.y - lift - std::sin(t) * r.h * 0.46f};
    d.canvas.DrawLine({c.x, c.y - lift}, tip, r.w * 0.025f,
                      CanvasColor::FromBytes(214, 128, 150).WithAlpha(a));
  }
  d.canvas.DrawLine({r.x + r.w * 0.05f, c.y - lift}, {r.x + r.w * 0.95f, c.y - lift}, r.h * 0.03f,
                    CanvasColor::FromBytes(180, 100, 124).WithAlpha(a));
}

}  // namespace chipfall
