// The page after the last level.
#include "app/view/pages/more_levels_page.h"

#include "app/view/chip_shape.h"
#include "app/view/paint.h"
#include "app/view/ui_text.h"

namespace chipfall {
namespace {

// Fills a pop-up with a title ribbon, a row of chips, a wrapped message and one button. The button
// and the entry's back handler both open "LevelList", so either way out leads to the same place.
void DrawMoreLevels(PageFrame& f) {
  float u = f.u;
  RectF r = f.rect;
  Vec2 c = f.center;
  f.Title(UiText("ui/more-levels"), Palette::blue);
  // Offsets run from -2.5 to 2.5 steps of 56 units, which centres the six chips; i doubles as the
  // ItemColor, so values 0 to 5 must be drawable.
  for (int i = 0; i < 6; ++i)
    DrawChip(f.canvas, static_cast<ItemColor>(i), {c.x + (i - 2.5f) * 56 * u, r.y + 120 * u},
             22 * u, f.alpha);
  WrappedText(f.canvas, UiText("ui/more-levels-message"), {c.x, r.y + 175 * u}, r.w - 80 * u,
              22 * u, Palette::ink);
  f.Button("map", f.ButtonRow(r.h - 100 * u, 70 * u), UiText("ui/map"), Palette::blue,
           [] { OpenPage("LevelList"); });
}

}  // namespace

PageEntry MoreLevelsPage() {
  return {"MoreLevels", {470, 420}, DrawMoreLevels, [] { OpenPage("LevelList"); }};
}

}  // namespace chipfall
