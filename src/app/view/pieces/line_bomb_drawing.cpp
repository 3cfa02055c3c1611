// Line bombs.
#include "app/view/pieces/line_bomb_drawing.h"

#include <cmath>

#include "app/view/pieces/chip_drawing.h"
#include "framework/cached_cast.h"
#include "pieces/chips/cross_bomb.h"

namespace chipfall {
namespace {

/// Arrow pointing along (dx, dy) in screen space.
void DrawArrow(Canvas& canvas, Vec2 c, float r, float dx, float dy, float alpha) {
  float len = std::sqrt(dx * dx + dy * dy);
  // A zero direction has no angle, so nothing is drawn and the divisions below never run by zero.
  if (len <= 0) return;
  dx /= len;
  dy /= len;
  Vec2 tip{c.x + dx * r * 0.95f, c.y + dy * r * 0.95f};
  // For a direction of (1, 0) the tip lies 0.95 r right of the centre and the base 0.45 r, with
  // corners 0.26 r above and below it.
  Vec2 base{c.x + dx * r * 0.45f, c.y + dy * r * 0.45f};
  Vec2 side{-dy * r * 0.26f, dx * r * 0.26f};
  Vec2 tri[3] = {tip, base + side, base - side};
  canvas.FillPolygon(tri, CanvasColor{1, 1, 1, 0.95f * alpha});
}

}  // namespace

void DrawLineBombMarks(const PieceDraw& d) {
  auto* pattern = CachedCast<LineBombPattern>(&d.piece);
  if (!pattern) return;
  Vec2 c = d.center;
  float r = d.r;
  float alpha = d.look.alpha;
  for (Side s : pattern->Sides()) {
    float dx = static_cast<float>(Utils::X(s));
    // Side's y grows upwards but the canvas's grows downwards, hence the minus.
    float dy = -static_cast<float>(Utils::Y(s));
    // The stripe reaches 0.55 r, past the arrow's base at 0.45 r, so the two join without a gap.
    d.canvas.DrawLine({c.x - dx * r * 0.55f, c.y - dy * r * 0.55f},
                      {c.x + dx * r * 0.55f, c.y + dy * r * 0.55f}, r * 0.2f,
                      CanvasColor{1, 1, 1, 0.85f * alpha});
    DrawArrow(d.canvas, c, r, dx, dy, alpha);
  }
}

void DrawLineBomb(const PieceDraw& d) {
  DrawPlainChip(d);
  DrawLineBombMarks(d);
}

}  // namespace chipfall
