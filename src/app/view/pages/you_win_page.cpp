// The win page.
#include "app/view/pages/you_win_page.h"

#include <algorithm>
#include <string>

#include "app/view/paint.h"
#include "app/view/ui_text.h"
#include "board/session_assistant.h"
#include "board/session_info.h"

namespace chipfall {
namespace {

/// The earned stars pop in one after another as the page opens.
void DrawEarnedStars(PageFrame& f, int stars) {
  float u = f.u;
  for (int i = 0; i < 3; ++i) {
    // Each star gets its own third of the fade: at alpha 0.5 star 0 has pop 1, star 1 has 0.5 and
    // star 2 has 0.
    float pop = std::clamp(f.alpha * 3 - i, 0.0f, 1.0f);
    // The middle star is bigger and sits higher. Earned stars grow from 60% to full size, while
    // empty sockets keep their full size from the start.
    float size = (i == 1 ? 52 : 42) * u * (i < stars ? (0.6f + 0.4f * pop) : 1.0f);
    DrawStar(f.canvas, {f.center.x + (i - 1) * 110 * u, f.rect.y + 130 * u - (i == 1 ? 24 * u : 0)},
             size, i < stars, f.alpha);
  }
}

void DrawYouWin(PageFrame& f) {
  float u = f.u;
  RectF r = f.rect;
  f.Title(UiText("ui/you-win"), Palette::green);
  // The session is tested before each use, so without one the page shows three empty sockets and a
  // score of 0.
  auto& s = SessionInfo::current;
  DrawEarnedStars(f, s ? s->GetStarCount() : 0);
  f.Label(UiText("ui/score"), {f.center.x, r.y + 235 * u}, 24 * u, Palette::inkSoft);
  f.Label(std::to_string(s ? s->score : 0), {f.center.x, r.y + 285 * u}, 54 * u, Palette::ink);
  f.Button("next", f.ButtonRow(r.h - 190 * u, 74 * u), UiText("ui/next"), Palette::green,
           [] { SessionAssistant::main->PlayNextLevel(); });
  f.Button("map", f.ButtonRow(r.h - 100 * u, 64 * u), UiText("ui/map"), Palette::blue,
           [] { OpenPage("LevelList"); });
}

}  // namespace

PageEntry YouWinPage() {
  return {"YouWin", {470, 560}, DrawYouWin, {}};
}

}  // namespace chipfall
