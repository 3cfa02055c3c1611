// Drawing of gummy bears: a jelly bear lying over its cells, seen as the dirt over it goes.
#include "app/view/pieces/gummy_bear_drawing.h"

#include <algorithm>

#include "app/view/paint.h"
#include "app/view/pieces/board_piece_geometry.h"

namespace chipfall {

// Draws a bear from overlapping circles and one rounded rectangle, fitted to the whole area from
// CoveredRect and not to a single cell. Part widths follow the shorter side through u, while the
// vertical places follow the area's height, so a taller area lengthens the bear without widening
// it.
void DrawGummyBear(const PieceDraw& d) {
  float a = d.look.alpha;
  RectF r = CoveredRect(d);
  // Half the shorter side: an area 60 wide and 120 high gives 30 at scale 1, hence a head of
  // radius 12.6 centred 26.4 above the middle.
  float u = std::min(r.w, r.h) * 0.5f * d.look.scale;
  Vec2 c{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
  CanvasColor jelly = CanvasColor::FromBytes(255, 90, 120, 220).WithAlpha(a);
  CanvasColor light = CanvasColor::FromBytes(255, 170, 185, 200).WithAlpha(a);
  float head = u * 0.42f;
  Vec2 headC{c.x, c.y - r.h * 0.22f};
  // Ears, head, belly, arms and feet.
  d.canvas.FillCircle({headC.x - head * 0.8f, headC.y - head * 0.8f}, head * 0.38f, jelly);
  d.canvas.FillCircle({headC.x + head * 0.8f, headC.y - head * 0.8f}, head * 0.38f, jelly);
  d.canvas.FillCircle(headC, head, jelly);
  Vec2 bodyC{c.x, c.y + r.h * 0.16f};
  d.canvas.FillRoundedRect({bodyC.x - u * 0.55f, bodyC.y - r.h * 0.22f, u * 1.1f, r.h * 0.44f},
                           u * 0.5f, jelly);
  d.canvas.FillCircle({bodyC.x - u * 0.62f, bodyC.y - r.h * 0.08f}, u * 0.2f, jelly);
  d.canvas.FillCircle({bodyC.x + u * 0.62f, bodyC.y - r.h * 0.08f}, u * 0.2f, jelly);
  // The feet are centred on the body's bottom edge, since both use 22% of the height below bodyC.
  d.canvas.FillCircle({bodyC.x - u * 0.32f, bodyC.y + r.h * 0.22f}, u * 0.24f, jelly);
  d.canvas.FillCircle({bodyC.x + u * 0.32f, bodyC.y + r.h * 0.22f}, u * 0.24f, jelly);
  d.canvas.FillCircle({bodyC.x, bodyC.y}, u * 0.3f, light);
  // Face.
  d.canvas.FillCircle({headC.x - head * 0.35f, headC.y - head * 0.1f}, head * 0.12f,
                      Palette::ink.WithAlpha(a));
  d.canvas.FillCircle({headC.x + head * 0.35f, headC.y - head * 0.1f}, head * 0.12f,
                      Palette::ink.WithAlpha(a));
  d.canvas.FillCircle({headC.x, headC.y + head * 0.3f}, head * 0.16f, light);
  d.canvas.FillCircle({headC.x - head * 0.3f, headC.y - head * 0.45f}, head * 0.15f,
                      CanvasColor{1, 1, 1, 0.55f * a});
}

}  // namespace chipfall
