// Pop-up page drawing helpers.
#include "app/view/pages/page_frame.h"

#include <utility>

#include "app/view/paint.h"
#include "app/view/sound_toggles.h"

namespace chipfall {

// Gives pages their drawing helpers and one gate for input. Sizes are multiplied by the unit u and
// colours by alpha, so a page scales and fades as a whole. Button and CloseButton paint first and
// then hand their hit area to Act, which registers it only while the frame is interactive. The
// canvas, builder, pressed id and player are kept by reference, so they must outlive the frame.
PageFrame::PageFrame(Canvas& c, ButtonBuilder& buttons, const std::string& pressed,
                     const PlayerStatus& p, RectF r, Vec2 s, float unit, float a, bool in)
    : canvas(c),
      player(p),
      rect(r),
      center(r.Center()),
      screen(s),
      u(unit),
      alpha(a),
      interactive(in),
      buttons_(buttons),
      pressed_(pressed) {}

void PageFrame::Act(std::string id, RectF r, std::function<void()> action) {
  if (interactive) buttons_.Add(std::move(id), r, std::move(action));
}

void PageFrame::Button(std::string id, RectF r, const std::string& label, CanvasColor color,
                       std::function<void()> action) {
  // The id is compared with the pressed one here, before the next line moves it away; in the other
  // order a moved-from string would be compared.
  DrawButton(canvas, r, label, color, pressed_ == id, alpha);
  Act(std::move(id), r, std::move(action));
}

void PageFrame::Title(const std::string& text, CanvasColor ribbon) {
  // The ribbon starts 26 units above the panel and is 64 tall, so it covers the panel's first 38
  // units; contents belong below that.
  RectF rb{rect.x + 30 * u, rect.y - 26 * u, rect.w - 60 * u, 64 * u};
  canvas.FillRoundedRect({rb.x, rb.y + 6 * u, rb.w, rb.h}, 24 * u,
                         Shade(ribbon, 0.6f).WithAlpha(alpha));
  canvas.FillRoundedRect(rb, 24 * u, ribbon.WithAlpha(alpha));
  canvas.FillRoundedRect({rb.x + 10 * u, rb.y + 6 * u, rb.w - 20 * u, rb.h * 0.35f}, 12 * u,
                         CanvasColor{1, 1, 1, 0.25f * alpha});
  ShadowText(canvas, text, rb.Center(), 32 * u, Palette::white, TextAlignH::Center,
             TextAlignV::Middle, true, alpha);
}

void PageFrame::CloseButton(std::function<void()> action) {
  // The box ends 10 units inside the right edge; strokes from 13 to 27 cross at 20, its middle.
  RectF cb{rect.x + rect.w - 50 * u, rect.y + 40 * u, 40 * u, 40 * u};
  canvas.FillCircle(cb.Center(), 20 * u, Palette::red.WithAlpha(alpha));
  canvas.DrawLine({cb.x + 13 * u, cb.y + 13 * u}, {cb.x + 27 * u, cb.y + 27 * u}, 5 * u,
                  Palette::white.WithAlpha(alpha));
  canvas.DrawLine({cb.x + 27 * u, cb.y + 13 * u}, {cb.x + 13 * u, cb.y + 27 * u}, 5 * u,
                  Palette::white.WithAlpha(alpha));
  Act("close", cb, std::move(action));
}

void PageFrame::Label(const std::string& text, Vec2 at, float size, CanvasColor color) const {
  // Multiplying by the colour's own alpha keeps a translucent colour translucent while the page
  // fades.
  canvas.Text(text, at,
              TextStyle{size, color.WithAlpha(color.a * alpha), TextAlignH::Center,
                        TextAlignV::Middle, true});
}

RectF PageFrame::ButtonRow(float top, float height) const {
  return {rect.x + 60 * u, rect.y + top, rect.w - 120 * u, height};
}

void PageFrame::SoundToggles(Vec2 at, float size) {
  // The switches get the builder directly, bypassing Act, so the input test has to be made here.
  if (interactive) DrawSoundToggles(canvas, buttons_, at, size, 10 * u);
}

}  // namespace chipfall
