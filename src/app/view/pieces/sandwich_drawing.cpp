// Drawing of sandwiches: one slab per layer left, stacked in the cell.
#include "app/view/pieces/sandwich_drawing.h"

#include <algorithm>

#include "app/view/paint.h"
#include "app/view/pieces/board_piece_geometry.h"
#include "framework/cached_cast.h"

namespace chipfall {

void DrawSandwich(const PieceDraw& d) {
  auto* layered = d.piece.layered();
  int layers = layered ? std::max(1, layered->layer()) : 1;
  float a = d.look.alpha;
  float s = d.radius * 0.9f * d.look.scale;
  Vec2 c = d.center;
  // Bread, cream and jam slabs from the bottom up, one per layer left.
  static const CanvasColor kSlabs[] = {
      CanvasColor::FromBytes(222, 160, 86), CanvasColor::FromBytes(250, 236, 210),
      CanvasColor::FromBytes(214, 64, 96), CanvasColor::FromBytes(196, 132, 64)};
  float slab = 2 * s / (std::max(3, layers) * 1.05f + 0.15f);
  for (int i = 0; i < std::min(layers, 4); ++i) {
    float y = c.y + s - (i + 1) * slab * 1.05f;
    RectF r{c.x - s, y, 2 * s, slab};
    d.canvas.FillRoundedRect({r.x, r.y + 2, r.w, r.h}, slab * 0.4f, CanvasColor{0, 0, 0, 0.3f * a});
    d.canvas.FillRoundedRect(r, slab * 0.4f, kSlabs[i % 4].WithAlpha(a));
    d.canvas.FillRoundedRect(
        {r.x + slab * 0.2f, r.y + slab * 0.12f, r.w - slab * 0.4f, slab * 0.25f}, slab * 0.12f,
        CanvasColor{1, 1, 1, 0.35f * a});
  }
  if (d.look.glow > 0.2f) DrawCracks(d, 2, Palette::ink.WithAlpha(0.7f * a));
  DrawLayerPips(d, layers, Palette::white.WithAlpha(a));
}

}  // namespace chipfall
