// The surprise page: the reward's icon, its name and amount, and a button to collect it.
#include "app/view/pages/pig_in_a_poke_page.h"

#include <cmath>

#include "app/view/pages/item_icon.h"
#include "app/view/paint.h"
#include "app/view/ui_text.h"
#include "meta/pig_in_a_poke_rewarder.h"
#include "platform/game_time.h"

namespace chipfall {
namespace {

// Shows the last reward held by PigInAPokeRewarder, with its icon, its description and turning
// rays behind it. The collect button, the cross and the entry's back handler run the same
// function, which only opens "LevelList"; the page reads the reward and grants nothing itself.
void Back() {
  OpenPage("LevelList");
}

void Draw(PageFrame& f) {
  float u = f.u;
  RectF r = f.rect;
  f.Title(UiText("ui/surprise"), CanvasColor::FromBytes(160, 90, 230));
  f.CloseButton(Back);
  PigInAPokeRewarder* rewarder = PigInAPokeRewarder::main;
  // With no reward to show, the title and the cross are already in place, so the page can still be
  // closed.
  if (!rewarder || !rewarder->last) return;
  Vec2 c{f.center.x, r.y + 170 * u};
  // Rays turning slowly behind the prize.
  float t = static_cast<float>(GameTime::unscaledTime());
  // Twelve thin triangles stand 30 degrees apart, each 0.14 radians (about 8 degrees) wide. At 0.6
  // radians a second a full turn takes about 10.5 seconds.
  for (int i = 0; i < 12; ++i) {
    float a = t * 0.6f + i * 3.14159265f / 6;
    Vec2 p{c.x + std::cos(a) * 110 * u, c.y + std::sin(a) * 110 * u};
    Vec2 q{c.x + std::cos(a + 0.14f) * 110 * u, c.y + std::sin(a + 0.14f) * 110 * u};
    Vec2 ray[] = {c, p, q};
    f.canvas.FillPolygon(ray, Palette::gold.WithAlpha(0.35f * f.alpha));
  }
  DrawItemIcon(f.canvas, rewarder->last->item, c, 110 * u, f.alpha);
  f.Label(rewarder->description, {f.center.x, r.y + 280 * u}, 28 * u, Palette::ink);
  f.Button("collect", f.ButtonRow(r.h - 100 * u, 70 * u), UiText("ui/collect"), Palette::green,
           Back);
}

}  // namespace

PageEntry PigInAPokePage() {
  return {"PigInAPoke", {440, 440}, Draw, Back};
}

}  // namespace chipfall
