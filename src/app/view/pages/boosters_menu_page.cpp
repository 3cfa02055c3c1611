// The booster choice before a level.
#include "app/view/pages/boosters_menu_page.h"

#include "app/view/paint.h"
#include "app/view/ui_text.h"
#include "board/session_info.h"

namespace chipfall {
namespace {

void DrawBoostersMenu(PageFrame& f) {
  f.Title(UiText("ui/boosters"), Palette::blue);
  f.Button("play", f.ButtonRow(f.rect.h - 100 * f.u, 70 * f.u), UiText("ui/play"), Palette::green,
           [] {
             if (SessionInfo::current) SessionInfo::current->boosterSelected = true;
           });
}

}  // namespace

PageEntry BoostersMenuPage() {
  return {"BoostersMenu", {470, 420}, DrawBoostersMenu, {}};
}

}  // namespace chipfall
