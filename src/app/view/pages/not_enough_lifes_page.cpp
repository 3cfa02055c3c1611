// The page shown when no life is left.
#include "app/view/pages/not_enough_lifes_page.h"

#include "app/view/paint.h"
#include "app/view/ui_text.h"

namespace chipfall {
namespace {

// Draws a darkened heart with a zero on it, a message and the wait for the next life. The button,
// the cross and the entry's back handler all open "LevelList", so each exit ends on the same page.
void DrawNotEnoughLifes(PageFrame& f) {
  float u = f.u;
  RectF r = f.rect;
  Vec2 c = f.center;
  f.Title(UiText("ui/no-lives"), Palette::red);
  DrawHeart(f.canvas, {c.x, r.y + 130 * u}, 110 * u, Shade(Palette::red, 0.8f));
  ShadowText(f.canvas, "0", {c.x, r.y + 124 * u}, 40 * u, Palette::white);
  WrappedText(f.canvas, UiText("ui/no-lives-message"), {c.x, r.y + 200 * u}, r.w - 80 * u, 22 * u,
              Palette::ink);
  // The timer text is read again on each draw; while it is empty, "..." stands in so the label has
  // no gap where the time belongs.
  std::string timer = f.player.lifeTimer.empty() ? std::string("...") : f.player.lifeTimer;
  f.Label(UiText("ui/next-life", timer), {c.x, r.y + 290 * u}, 24 * u, Palette::inkSoft);
  f.Button("map", f.ButtonRow(r.h - 100 * u, 70 * u), UiText("ui/close"), Palette::blue,
           [] { OpenPage("LevelList"); });
  f.CloseButton([] { OpenPage("LevelList"); });
}

}  // namespace

PageEntry NotEnoughLifesPage() {
  return {"NotEnoughLifes", {470, 420}, DrawNotEnoughLifes, [] { OpenPage("LevelList"); }};
}

}  // namespace chipfall
