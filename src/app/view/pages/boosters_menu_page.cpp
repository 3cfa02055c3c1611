// The booster choice before a level: one row per single-use booster the level offers, with the
// player's count; choosing one starts the level with it, the play button starts without.
#include "app/view/pages/boosters_menu_page.h"

#include "app/view/pages/item_icon.h"
#include "app/view/paint.h"
#include "app/view/ui_text.h"
#include "board/booster.h"
#include "board/booster_assistant.h"
#include "board/session_info.h"
#include "framework/content.h"

namespace chipfall {
namespace {

// Rebuilds its rows from the current session whenever it is drawn, so counts and labels follow the
// inventory and nothing is stored between draws. A row's button hands its booster to
// BoosterAssistant::Choose, while the play button and Escape both end the choice by setting
// boosterSelected on the current session. The session globals are tested while drawing and tested
// again inside the callbacks, which therefore do nothing if the object they need is gone when they
// run.
void Text(Canvas& canvas, const std::string& text, Vec2 at, float size, CanvasColor color,
          bool bold) {
  TextStyle style;
  style.size = size;
  style.color = color;
  style.alignH = TextAlignH::Left;
  style.alignV = TextAlignV::Middle;
  style.bold = bold;
  canvas.Text(text, at, style);
}

void DrawBoostersMenu(PageFrame& f) {
  const float u = f.u;
  f.Title(UiText("ui/boosters"), Palette::blue);
  float y = f.rect.y + 84 * u;
  const float rowH = 66 * u;
  const float left = f.rect.x + 26 * u, right = f.rect.x + f.rect.w - 26 * u;
  if (SessionInfo::current && BoosterAssistant::main) {
    for (const Template* t : BoosterAssistant::Offered(false)) {
      // A row is drawn only if it fits whole above the strip kept for the play button. On a page
      // 460 units high the limit is 350, so four rows ending at 150, 216, 282 and 348 fit, and a
      // fifth ending at 414 is left out with those after it.
      if (y + rowH > f.rect.y + f.rect.h - 110 * u) break;
      // The result is dereferenced directly, so Offered must return only templates that hold an
      // IBooster.
      const IBooster& b = *t->As<IBooster>();
      Vec2 icon{left + 26 * u, y + rowH / 2};
      f.canvas.FillCircle(icon, 27 * u, ItemColorOf(b.itemID).WithAlpha(0.25f * f.alpha));
      DrawItemIcon(f.canvas, b.itemID, icon, 40 * u, f.alpha);
      // A localized booster builds a text key for its description; otherwise the description field
      // itself is the text to show.
      const std::string description = b.localized ? UiText(b.Key("description")) : b.description;
      Text(f.canvas, b.Title(), {left + 62 * u, y + rowH / 2 - 10 * u}, 20 * u,
           Palette::ink.WithAlpha(f.alpha), true);
      Text(f.canvas, description, {left + 62 * u, y + rowH / 2 + 13 * u}, 13 * u,
           Palette::inkSoft.WithAlpha(f.alpha), false);
      const int count = BoosterAssistant::Count(b.itemID);
      RectF button{right - 112 * u, y + 12 * u, 112 * u, rowH - 24 * u};
      // The count changes only the label and the colour: a tap reaches Choose even at zero.
      const std::string label =
          count > 0 ? UiText("booster/left", std::to_string(count)) : UiText("booster/buy");
      // The callback holds this pointer rather than the booster, so the template has to live until
      // the tap is handled.
      const Template* tt = t;
      f.Button("choose:" + b.ItemName(), button, label, count > 0 ? Palette::green : Palette::gold,
               [tt] {
                 if (BoosterAssistant::main) BoosterAssistant::main->Choose(*tt->As<IBooster>());
               });
      y += rowH;
    }
  }
  // Placed outside the session check, so the button appears even when no rows are drawn.
  f.Button("play", f.ButtonRow(f.rect.h - 100 * u, 70 * u), UiText("booster/start"), Palette::green,
           [] {
             if (SessionInfo::current) SessionInfo::current->boosterSelected = true;
           });
}

}  // namespace

PageEntry BoostersMenuPage() {
  // Escape starts the level without a booster, as the play button does.
  return {"BoostersMenu", {470, 460}, DrawBoostersMenu, [] {
            if (SessionInfo::current) SessionInfo::current->boosterSelected = true;
          }};
}

}  // namespace chipfall
