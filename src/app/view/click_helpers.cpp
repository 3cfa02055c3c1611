// The click rule's helper badges.
#include "app/view/click_helpers.h"

#include <cmath>
#include <string>

#include "app/view/paint.h"
#include "board/session_info.h"
#include "board/slot_content.h"
#include "framework/cached_cast.h"
#include "rules/click_rule.h"

namespace chipfall {
namespace {

/// The glyph of a helper picture inside a badge of radius r: "line-h", "line-v", "square",
/// "node" and "rocket" draw the shape of the bomb they promise, so the badge reads without
/// colour; another name draws a dot.
void DrawGlyph(Canvas& canvas, const std::string& picture, Vec2 c, float r, CanvasColor ink) {
  const float w = r * 0.32f;
  if (picture == "line-h" || picture == "line-v") {
    bool h = picture == "line-h";
    Vec2 a = h ? Vec2{c.x - r * 0.6f, c.y} : Vec2{c.x, c.y - r * 0.6f};
    Vec2 b = h ? Vec2{c.x + r * 0.6f, c.y} : Vec2{c.x, c.y + r * 0.6f};
    canvas.DrawLine(a, b, w, ink);
    for (Vec2 tip : {a, b}) {
      Vec2 d{(tip.x - c.x) / (r * 0.6f), (tip.y - c.y) / (r * 0.6f)};
      Vec2 n{-d.y, d.x};
      Vec2 pts[3] = {
          {tip.x + d.x * r * 0.2f, tip.y + d.y * r * 0.2f},
          {tip.x - d.x * r * 0.2f + n.x * r * 0.3f, tip.y - d.y * r * 0.2f + n.y * r * 0.3f},
          {tip.x - d.x * r * 0.2f - n.x * r * 0.3f, tip.y - d.y * r * 0.2f - n.y * r * 0.3f}};
      canvas.FillPolygon(pts, ink);
    }
  } else if (picture == "square") {
    float s = r * 0.55f;
    canvas.FillRoundedRect({c.x - s, c.y - s, 2 * s, 2 * s}, s * 0.3f, ink);
  } else if (picture == "node") {
    // A five-pointed star.
    Vec2 pts[10];
    for (int i = 0; i < 10; ++i) {
      float a = -1.5707963f + i * 0.6283185f;
      float k = (i % 2 == 0) ? r * 0.75f : r * 0.32f;
      pts[i] = {c.x + std::cos(a) * k, c.y + std::sin(a) * k};
    }
    for (int i = 0; i < 10; ++i) {
      Vec2 tri[3] = {c, pts[i], pts[(i + 1) % 10]};
      canvas.FillPolygon(tri, ink);
    }
  } else if (picture == "rocket") {
    Vec2 pts[3] = {
        {c.x, c.y - r * 0.7f}, {c.x + r * 0.5f, c.y + r * 0.5f}, {c.x - r * 0.5f, c.y + r * 0.5f}};
    canvas.FillPolygon(pts, ink);
  } else {
    canvas.FillCircle(c, r * 0.35f, ink);
  }
}

}  // namespace

void DrawClickHelpers(Canvas& canvas, const BoardLayout& l, double time, float alpha) {
  auto& session = SessionInfo::current;
  auto* rule = session ? CachedCast<MatchClickRule>(session->rule.get()) : nullptr;
  if (!rule || rule->helpers().empty()) return;
  // A slow pulse, so the player's eye finds the groups worth a bomb.
  float pulse = 0.85f + 0.15f * std::sin(static_cast<float>(time) * 4.0f);
  for (const MatchClickRule::Helper& h : rule->helpers()) {
    ISlotContent* piece = h.piece.get();
    if (!piece || piece->destroying()) continue;
    float3 w = piece->worldPosition();
    Vec2 c = l.ToScreen({w.x, w.y});
    float r = l.cell * 0.2f * pulse;
    Vec2 at{c.x + l.cell * 0.26f, c.y - l.cell * 0.26f};
    canvas.FillCircle(at, r * 1.1f, CanvasColor{0, 0, 0, 0.35f * alpha});
    canvas.FillCircle(at, r, CanvasColor{1, 1, 1, 0.95f * alpha});
    CanvasColor ink = Palette::ink;
    ink.a *= alpha;
    DrawGlyph(canvas, h.picture, at, r, ink);
  }
}

}  // namespace chipfall
