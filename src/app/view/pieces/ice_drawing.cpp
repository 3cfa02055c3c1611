// Drawing of ice: a frosted pane over the chip it holds, cracking as it breaks.
#include "app/view/pieces/ice_drawing.h"

#include "app/view/pieces/board_piece_geometry.h"

namespace chipfall {

void DrawIce(const PieceDraw& d) {
  float a = d.look.alpha;
  float s = d.radius * 0.92f * d.look.scale;
  Vec2 c = d.center;
  RectF r{c.x - s, c.y - s, 2 * s, 2 * s};
  d.canvas.FillRoundedRect(r, s * 0.25f, CanvasColor::FromBytes(190, 232, 255, 120).WithAlpha(a));
  d.canvas.FillRoundedRect({r.x + s * 0.08f, r.y + s * 0.08f, r.w - s * 0.16f, r.h * 0.45f},
                           s * 0.2f, CanvasColor{1, 1, 1, 0.22f * a});
  // Glints across the pane, and its frosty rim.
  d.canvas.DrawLine({c.x - s * 0.7f, c.y + s * 0.1f}, {c.x - s * 0.1f, c.y - s * 0.6f}, s * 0.09f,
                    CanvasColor{1, 1, 1, 0.55f * a});
  d.canvas.DrawLine({c.x - s * 0.35f, c.y + s * 0.45f}, {c.x + s * 0.05f, c.y - s * 0.05f},
                    s * 0.06f, CanvasColor{1, 1, 1, 0.4f * a});
  d.canvas.FillRoundedRect({r.x, r.y, r.w, s * 0.1f}, s * 0.05f, CanvasColor{1, 1, 1, 0.5f * a});
  // Breaking: cracks spread over the pane.
  int cracks = d.piece.destroying() ? 4 : (d.look.glow > 0.2f ? 2 : 0);
  DrawCracks(d, cracks, CanvasColor{1, 1, 1, 0.85f * a});
}

}  // namespace chipfall
