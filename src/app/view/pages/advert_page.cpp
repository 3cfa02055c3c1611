// The stand-in ad: a full-screen page with the ad's countdown; the close button appears when it
// has run out.
#include "app/view/pages/advert_page.h"

#include <cmath>

#include "app/view/paint.h"
#include "app/view/ui_text.h"
#include "platform/game_time.h"
#include "services/stand_in_ad_network.h"

namespace chipfall {
namespace {

void Draw(PageFrame& f) {
  float u = f.u;
  RectF r = f.rect;
  StandInAdNetwork* ad = StandInAdNetwork::Showing();
  float t = static_cast<float>(GameTime::unscaledTime());
  FillVerticalGradient(f.canvas, r, CanvasColor::FromBytes(20, 40, 90).WithAlpha(f.alpha),
                       CanvasColor::FromBytes(10, 120, 140).WithAlpha(f.alpha));
  // The "advertised" product: a bouncing trio of chips.
  for (int i = 0; i < 3; ++i) {
    float bounce = std::fabs(std::sin(t * 3 + i * 0.8f)) * 40 * u;
    CanvasColor colors[] = {Palette::red, Palette::gold, Palette::green};
    f.canvas.FillCircle({f.center.x + (i - 1) * 90 * u, f.center.y - 60 * u - bounce}, 36 * u,
                        colors[i].WithAlpha(f.alpha));
  }
  ShadowText(f.canvas, UiText("ui/advert"), {f.center.x, r.y + 60 * u}, 22 * u,
             Palette::white.WithAlpha(0.7f), TextAlignH::Center, TextAlignV::Middle, true, f.alpha);
  ShadowText(f.canvas, UiText("ui/advert-slogan"), {f.center.x, f.center.y + 60 * u}, 34 * u,
             Palette::white, TextAlignH::Center, TextAlignV::Middle, true, f.alpha);
  if (!ad) return;
  if (ad->CanClose()) {
    f.Button("ad-close", f.ButtonRow(r.h - 130 * u, 70 * u), UiText("ui/close"), Palette::green,
             [] {
               if (StandInAdNetwork* a = StandInAdNetwork::Showing()) a->Close();
             });
  } else {
    int left = static_cast<int>(std::ceil(ad->SecondsLeft()));
    f.Label(UiText("ui/advert-close-in", std::to_string(left)), {f.center.x, r.y + r.h - 95 * u},
            26 * u, Palette::white);
  }
}

}  // namespace

PageEntry AdvertPage() {
  // Back does nothing: the ad ends with its own close button.
  return {"Advert", {540, 960}, Draw, {}};
}

}  // namespace chipfall
