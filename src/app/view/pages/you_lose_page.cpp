// The lose page.
#include "app/view/pages/you_lose_page.h"

#include "app/view/goal_counters.h"
#include "app/view/paint.h"
#include "app/view/ui_text.h"
#include "board/session_assistant.h"
#include "board/session_info.h"
#include "framework/live_content.h"
#include "pieces/extra_chips/dynamite.h"

namespace chipfall {
namespace {

/// A dynamite whose count ran out ended the play (it stays on the board).
bool DynamiteWentOff() {
  // Dynamites in no slot or already being destroyed are passed over, and a count of 1 is still
  // running because the test is below 1.
  for (Dynamite* d : ILiveContent::GetAll<Dynamite>())
    if (d->slot && !d->destroying() && d->layer() < 1) return true;
  return false;
}

void DrawYouLose(PageFrame& f) {
  float u = f.u;
  RectF r = f.rect;
  Vec2 c = f.center;
  // The live dynamites are scanned again on each draw, so the title follows the board's present
  // state and not the state when the page opened.
  f.Title(UiText(DynamiteWentOff() ? "ui/dynamite-went-off" : "ui/you-lose"), Palette::red);
  DrawHeart(f.canvas, {c.x, r.y + 120 * u}, 90 * u, Palette::red);
  ShadowText(f.canvas, "-1", {c.x, r.y + 114 * u}, 32 * u, Palette::white);
  // With no current session the goal row is left out, while the title, heart and buttons still
  // draw.
  if (SessionInfo::current)
    DrawGoalCounterRow(f.canvas, SessionGoalCounters(), {c.x, r.y + 200 * u}, 90 * u, 20 * u,
                       36 * u, 20 * u, f.alpha);
  // The handler captures nothing and reads SessionAssistant::main when it runs, not when the page
  // is drawn.
  f.Button("retry", f.ButtonRow(r.h - 180 * u, 74 * u), UiText("ui/retry"), Palette::green,
           [] { SessionAssistant::main->RestartLevel(); });
  f.Button("map", f.ButtonRow(r.h - 92 * u, 64 * u), UiText("ui/map"), Palette::blue,
           [] { OpenPage("LevelList"); });
}

}  // namespace

PageEntry YouLosePage() {
  return {"YouLose", {470, 420}, DrawYouLose, {}};
}

}  // namespace chipfall
