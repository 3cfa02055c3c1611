// Drawing of dynamite: a stick of its colour with a lit fuse and its countdown; below four moves
// it glows red and shakes.
#include "app/view/pieces/dynamite_drawing.h"

#include <cmath>
#include <string>

#include "app/view/chip_shape.h"
#include "app/view/paint.h"
#include "framework/cached_cast.h"
#include "pieces/extra_chips/dynamite.h"
#include "platform/game_time.h"

namespace chipfall {

void DrawDynamite(const PieceDraw& d) {
  auto* dynamite = CachedCast<Dynamite>(&d.piece);
  const float a = d.look.alpha;
  const bool warning = dynamite && dynamite->warning;
  const float t = static_cast<float>(GameTime::unscaledTime());
  Vec2 c = d.center;
  // The warning: a pulsing red halo and a small shake, so a count about to run out is seen.
  if (warning) {
    float pulse = 0.5f + 0.5f * std::sin(t * 9.0f);
    d.canvas.FillCircle(c, d.r * (1.05f + 0.12f * pulse),
                        Palette::red.WithAlpha(0.45f * pulse * a));
    c.x += std::sin(t * 41.0f) * d.r * 0.04f;
  }
  CanvasColor body = ChipFill(d.color);
  float w = d.r * 0.62f, h = d.r * 1.5f;
  RectF stick{c.x - w, c.y - h * 0.45f, 2 * w, h};
  d.canvas.FillRoundedRect({stick.x, stick.y + d.r * 0.1f, stick.w, stick.h}, w * 0.35f,
                           CanvasColor{0, 0, 0, 0.3f * a});
  d.canvas.FillRoundedRect(stick, w * 0.35f, Shade(body, 1.0f + 0.25f * d.look.glow).WithAlpha(a));
  // Two bands and a light stripe give the stick its roundness.
  CanvasColor band = Shade(body, 0.55f).WithAlpha(a);
  d.canvas.FillRect({stick.x, stick.y + h * 0.18f, stick.w, h * 0.08f}, band);
  d.canvas.FillRect({stick.x, stick.y + h * 0.74f, stick.w, h * 0.08f}, band);
  d.canvas.FillRoundedRect({stick.x + w * 0.25f, stick.y + h * 0.05f, w * 0.3f, h * 0.9f},
                           w * 0.15f, CanvasColor{1, 1, 1, 0.25f * a});
  // The fuse and its spark.
  Vec2 top{c.x, stick.y};
  Vec2 tip{c.x + d.r * 0.3f, stick.y - d.r * 0.35f};
  d.canvas.DrawLine(top, tip, d.r * 0.09f, CanvasColor::FromBytes(70, 50, 40).WithAlpha(a));
  float flicker = 0.75f + 0.25f * std::sin(t * 23.0f + c.x);
  d.canvas.FillCircle(tip, d.r * 0.2f * flicker, Palette::gold.WithAlpha(0.9f * a));
  d.canvas.FillCircle(tip, d.r * 0.09f, CanvasColor{1, 1, 1, a});
  // The count: white on the stick, red-hot under the warning (a goal icon, in no slot, has none).
  if (dynamite && d.piece.slot && dynamite->layer() > 0) {
    CanvasColor ink = warning ? CanvasColor::FromBytes(255, 236, 120) : Palette::white;
    ShadowText(d.canvas, std::to_string(dynamite->layer()), {c.x, c.y + h * 0.05f}, d.r * 0.95f,
               ink, TextAlignH::Center, TextAlignV::Middle, true, a);
  }
}

}  // namespace chipfall
