// Drawing of teleports: an entrance ring and an exit ring of one hue, numbered as a pair.
#include "app/view/pieces/teleport_drawing.h"

#include <cmath>
#include <string>

#include "app/view/paint.h"
#include "app/view/pieces/board_piece_geometry.h"
#include "board/slot.h"
#include "framework/cached_cast.h"
#include "pieces/modifiers/teleport.h"

namespace chipfall {
namespace {

/// The pair's number: its place among the live teleports.
int PairNumber(const Teleport* t) {
  int n = 0;
  for (Teleport* other : ILiveContent::GetAll<Teleport>()) {
    ++n;
    if (other == t) return n;
  }
  return n;
}

CanvasColor PairHue(int n) {
  static const CanvasColor kHues[] = {
      CanvasColor::FromBytes(180, 90, 255), CanvasColor::FromBytes(40, 220, 200),
      CanvasColor::FromBytes(255, 140, 40), CanvasColor::FromBytes(255, 80, 170),
      CanvasColor::FromBytes(120, 200, 60), CanvasColor::FromBytes(90, 150, 255)};
  return kHues[(n - 1 + 6) % 6];
}

void Ring(const PieceDraw& d, Vec2 c, CanvasColor hue, bool entrance, int number) {
  float s = d.radius;
  float a = d.look.alpha;
  d.canvas.StrokeCircle(c, s * 0.86f, s * 0.14f, hue.WithAlpha(0.9f * a));
  d.canvas.StrokeCircle(c, s * 0.66f, s * 0.06f, hue.WithAlpha(0.5f * a));
  // Arrows: in through the entrance (pointing down), out of the exit (pointing up).
  float dir = entrance ? 1.0f : -1.0f;
  Vec2 tip{c.x + s * 0.86f, c.y + dir * s * 0.3f};
  Vec2 tri[3] = {tip,
                 {tip.x - s * 0.14f, tip.y - dir * s * 0.22f},
                 {tip.x + s * 0.14f, tip.y - dir * s * 0.22f}};
  d.canvas.FillPolygon(tri, hue.WithAlpha(a));
  ShadowText(d.canvas, std::to_string(number), {c.x - s * 0.66f, c.y - s * 0.66f}, s * 0.42f, hue,
             TextAlignH::Center, TextAlignV::Middle, true, a);
}

}  // namespace

void DrawTeleport(const PieceDraw& d) {
  auto* t = CachedCast<Teleport>(&d.piece);
  if (!t) return;
  int n = PairNumber(t);
  CanvasColor hue = PairHue(n);
  Ring(d, d.center, hue, true, n);
  if (t->target) Ring(d, CellCenterFrom(d, t->target->position), hue, false, n);
}

}  // namespace chipfall
