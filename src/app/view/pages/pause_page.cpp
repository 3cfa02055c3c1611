// The Pause page.
#include "app/view/pages/pause_page.h"

#include "app/view/paint.h"
#include "app/view/ui_text.h"
#include "board/session_assistant.h"

namespace chipfall {
namespace {

// Draws three stacked buttons that continue, restart or quit, with the sound switches below them.
// The actions only call SessionAssistant; no page is opened from here. Back does the same as the
// continue button.
void DrawPause(PageFrame& f) {
  float u = f.u;
  Vec2 c = f.center;
  f.Title(UiText("ui/pause"), CanvasColor::FromBytes(140, 80, 220));
  // Buttons are 70 units tall and step by 90, leaving gaps of 20. The third ends at 70 + 180 + 70
  // = 320, and the switches' caption follows at 355.
  float y = 70 * u;
  f.Button("continue", f.ButtonRow(y, 70 * u), UiText("ui/continue"), Palette::green,
           [] { SessionAssistant::main->Continue(); });
  f.Button("restart", f.ButtonRow(y + 90 * u, 70 * u), UiText("ui/restart"), Palette::blue,
           [] { SessionAssistant::main->RestartLevel(); });
  f.Button("quit", f.ButtonRow(y + 180 * u, 70 * u), UiText("ui/quit"), Palette::red,
           [] { SessionAssistant::main->Quit(); });
  float top = f.rect.y + y;
  f.Label(UiText("ui/music") + " / " + UiText("ui/sounds"), {c.x, top + 285 * u}, 20 * u,
          Palette::inkSoft);
  f.SoundToggles({c.x - 62 * u, top + 310 * u}, 56 * u);
}

}  // namespace

PageEntry PausePage() {
  return {"Pause", {470, 500}, DrawPause, [] { SessionAssistant::main->Continue(); }};
}

}  // namespace chipfall
