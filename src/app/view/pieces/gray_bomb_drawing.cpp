// The grey bombs.
#include "app/view/pieces/gray_bomb_drawing.h"

#include <vector>

#include "app/view/chip_shape.h"
#include "app/view/paint.h"
#include "app/view/pieces/line_bomb_drawing.h"

namespace chipfall {

// Paints a bomb from back to front: shadow, dark disc, shaded body, fuse and spark, then the line
// marks. The body has 86% of the disc's radius, so the disc stays visible as a rim. Sizes here are
// shares of r, which keeps the proportions at any scale.
void DrawGrayBomb(const PieceDraw& d) {
  Canvas& canvas = d.canvas;
  Vec2 c = d.center;
  float r = d.r;
  float alpha = d.look.alpha;
  canvas.FillCircle({c.x, c.y + r * 0.12f}, r, CanvasColor{0, 0, 0, 0.28f * alpha});
  canvas.FillCircle(c, r, CanvasColor::FromBytes(60, 62, 76).WithAlpha(alpha));
  std::vector<Vec2> body = ShapeOutline(ChipShape::Circle, c, r * 0.86f);
  FillShape(canvas, body, {c.x - r * 0.25f, c.y - r * 0.3f},
            CanvasColor::FromBytes(200, 204, 216).WithAlpha(alpha),
            CanvasColor::FromBytes(96, 100, 116).WithAlpha(alpha));
  // Fuse.
  canvas.DrawLine({c.x + r * 0.35f, c.y - r * 0.6f}, {c.x + r * 0.6f, c.y - r * 0.95f}, r * 0.14f,
                  CanvasColor::FromBytes(120, 80, 40).WithAlpha(alpha));
  canvas.FillCircle({c.x + r * 0.62f, c.y - r * 0.98f}, r * 0.14f, Palette::gold.WithAlpha(alpha));
  // Called for every bomb drawn here, and last, so that marks lie over the body.
  DrawLineBombMarks(d);
}

}  // namespace chipfall
