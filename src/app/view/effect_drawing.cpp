// Drawing of the board effects: strikes flying with their node lines and trails, bursts, rays
// of line bombs, mix blasts and the pictures of collected pieces on their way to the counters.
#include "app/view/effect_drawing.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/view/board_view.h"
#include "app/view/chip_shape.h"
#include "app/view/paint.h"
#include "board/effect.h"
#include "framework/cached_cast.h"
#include "framework/content.h"
#include "pieces/effects/particle_effect.h"

namespace chipfall {
namespace {

// Paints the live board effects from their current state and keeps nothing between frames.
// DrawEffects picks the effects that are running, gets a look name for each and chooses a drawing
// by class first and look second. Strikes are placed by their own position, while the other
// effects are driven by t, which runs from 0 at the start to 1 at the end, where their shapes have
// thinned to nothing. Positions pass from board to screen through the layout, and sizes are
// fractions of its cell.
constexpr float kPi = 3.14159265f;

// The effect's own alpha is dropped; callers set one from their fade and the view's alpha.
CanvasColor TintOf(const IEffect& e) {
  return CanvasColor{e.tint.r, e.tint.g, e.tint.b, 1};
}

Vec2 Screen(const BoardLayout& l, const float3& p) {
  return l.ToScreen({p.x, p.y});
}

// Without a look on the template the class name is returned, which is why DrawEffects compares
// against both kinds of name.
std::string LookOf(const IEffect& e) {
  if (e.original && !e.original->look.empty()) return e.original->look;
  return e.ClassName();
}

void DrawStrike(Canvas& c, const BoardLayout& l, const StrikeEffect& s, bool rocket, float alpha) {
  Vec2 at = Screen(l, s.worldPosition());
  Vec2 from = Screen(l, s.startPosition);
  CanvasColor tint = TintOf(s);
  CanvasColor glow = Mix(tint, Palette::white, 0.45f);
  if (!rocket) {
    // The node line: from the bomb to the strike, fading towards the bomb.
    c.DrawLine(from, at, l.cell * 0.05f, glow.WithAlpha(0.35f * alpha));
    c.FillCircle(at, l.cell * 0.2f, tint.WithAlpha(0.35f * alpha));
    c.FillCircle(at, l.cell * 0.11f, glow.WithAlpha(alpha));
    return;
  }
  // A rocket with a trail behind it, pointing where it flies.
  Vec2 d{at.x - from.x, at.y - from.y};
  float len = std::sqrt(d.x * d.x + d.y * d.y);
  // A rocket still at its start has no direction yet; it points up the screen instead of dividing
  // by zero.
  Vec2 dir = len > 1e-3f ? Vec2{d.x / len, d.y / len} : Vec2{0, -1};
  Vec2 side{-dir.y, dir.x};
  float r = l.cell * 0.18f;
  for (int i = 1; i <= 5; ++i) {
    // Five puffs behind the rocket, from radius 0.52 r and alpha 0.58 next to it down to 0.2 r and
    // 0.1 at the far end.
    Vec2 p = at - dir * (r * 0.9f * i);
    c.FillCircle(p, r * (0.6f - 0.08f * i), Palette::gold.WithAlpha(alpha * (0.7f - 0.12f * i)));
  }
  Vec2 hull[] = {at + dir * (r * 1.4f), at + side * (r * 0.55f) - dir * (r * 0.6f),
                 at - side * (r * 0.55f) - dir * (r * 0.6f)};
  c.FillPolygon(hull, CanvasColor{1, 1, 1, alpha});
  c.FillCircle(at, r * 0.3f, Shade(glow, 0.7f).WithAlpha(alpha));
}

void DrawIcon(Canvas& c, const BoardLayout& l, const IEffect& e, double time, float alpha) {
  Vec2 at = Screen(l, e.worldPosition());
  const Template* t = e.icon.empty() ? nullptr : Content::GetTemplate(e.icon);
  auto* proto = t ? t->As<ISlotContent>() : nullptr;
  // An effect without an icon, or whose template is not slot content, still shows as a tinted dot.
  if (!proto) {
    c.FillCircle(at, l.cell * 0.22f, TintOf(e).WithAlpha(alpha));
    return;
  }
  PieceLook look;
  look.scale = 0.75f;
  look.alpha = alpha;
  look.glow = 0.3f;
  DrawPiece(c, *proto, at, l.cell * 0.5f, look);
  (void)time;
}

void DrawBurst(Canvas& c, const BoardLayout& l, const IEffect& e, float t, float alpha) {
  Vec2 at = Screen(l, e.worldPosition());
  CanvasColor tint = Mix(TintOf(e), Palette::white, 0.3f);
  float fade = (1 - t) * alpha;
  // The ring grows from 0.3 to 1.2 cells while its line thins: at t 0.5 it has radius 0.75 and
  // width 0.05 cells.
  c.StrokeCircle(at, l.cell * (0.3f + 0.9f * t), l.cell * 0.1f * (1 - t), tint.WithAlpha(fade));
  for (int i = 0; i < 8; ++i) {
    float a = 2 * kPi * i / 8 + 0.4f;
    Vec2 p = at + Vec2{std::cos(a), std::sin(a)} * (l.cell * (0.2f + 0.8f * t));
    c.FillCircle(p, l.cell * 0.06f * (1 - t), tint.WithAlpha(fade));
  }
}

void DrawRays(Canvas& c, const BoardLayout& l, const IEffect& e, float t, float alpha) {
  Vec2 at = Screen(l, e.worldPosition());
  CanvasColor tint = Mix(TintOf(e), Palette::white, 0.5f);
  // The rays reach their full 9 cells at t 0.4 and spend the rest of the time fading.
  float reach = l.cell * 9 * std::min(1.0f, t * 2.5f);
  for (Side s : e.sides) {
    // Board y points up and screen y down, hence the minus.
    Vec2 dir{static_cast<float>(Utils::X(s)), -static_cast<float>(Utils::Y(s))};
    float n = std::sqrt(dir.x * dir.x + dir.y * dir.y);
    // Skips a side without direction; the others are scaled to length 1, so diagonal rays are as
    // long as straight ones.
    if (n <= 0) continue;
    dir = dir * (1 / n);
    c.DrawLine(at, at + dir * reach, l.cell * 0.32f * (1 - t),
               tint.WithAlpha(0.5f * (1 - t) * alpha));
    c.DrawLine(at, at + dir * reach, l.cell * 0.1f * (1 - t),
               CanvasColor{1, 1, 1, (1 - t) * alpha});
  }
}

void DrawMixBlast(Canvas& c, const BoardLayout& l, const IEffect& e, float t, float alpha) {
  Vec2 at = Screen(l, e.worldPosition());
  float fade = (1 - t) * alpha;
  c.FillCircle(at, l.cell * (0.4f + 2.2f * t), CanvasColor{1, 1, 1, 0.18f * fade});
  c.StrokeCircle(at, l.cell * (0.5f + 2.5f * t), l.cell * 0.16f * (1 - t),
                 Palette::gold.WithAlpha(fade));
  c.StrokeCircle(at, l.cell * (0.3f + 1.4f * t), l.cell * 0.1f * (1 - t),
                 CanvasColor{1, 1, 1, fade});
}

}  // namespace

void DrawEffects(Canvas& canvas, const BoardLayout& layout, double time, float alpha) {
  for (IEffect* e : ILiveContent::GetAll<IEffect>()) {
    if (!e || e->killed() || !e->isStarted || !e->enabled) continue;
    std::string look = LookOf(*e);
    if (auto* strike = CachedCast<StrikeEffect>(e)) {
      // An arrived strike is left out here even though it may still be alive.
      if (strike->arrived()) continue;
      if (look == "collection") {
        DrawIcon(canvas, layout, *e, time, alpha);
        continue;
      }
      DrawStrike(canvas, layout, *strike, look == "rocketStrike" || look == "RocketEffect", alpha);
      continue;
    }
    // How far a burst has got: its particles' life, or its clip.
    float t = 1;
    // With duration 2 and deathTime 10, time 9.5 gives t 0.75. A duration of 0, or an effect with
    // no clip playing, leaves t at 1, where the drawings below are fully faded.
    if (auto* burst = CachedCast<ParticleEffect>(e))
      t = burst->duration > 0
              ? std::clamp(1.0f - static_cast<float>(burst->deathTime - time) / burst->duration,
                           0.0f, 1.0f)
              : 1.0f;
    else if (e->animator.IsPlaying())
      t = e->animator.progress();
    if (look == "rays" || look == "LineExplosionEffect")
      DrawRays(canvas, layout, *e, t, alpha);
    else if (look == "mixBlast" || look == "AnimationEffect")
      DrawMixBlast(canvas, layout, *e, t, alpha);
    else
      DrawBurst(canvas, layout, *e, t, alpha);
  }
}

}  // namespace chipfall
