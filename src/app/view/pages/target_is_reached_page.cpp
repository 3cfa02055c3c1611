// The goals-reached banner.
#include "app/view/pages/target_is_reached_page.h"

#include "app/view/paint.h"
#include "app/view/ui_text.h"

namespace chipfall {
namespace {

// Draws a gradient strip with three stars and one line of text. The entry sets the banner flag, so
// the pointer passes through to what lies beneath, and it has no back handler. With no buttons
// either, closing it is left to other code.
void DrawTargetIsReached(PageFrame& f) {
  float u = f.u;
  float a = f.alpha;
  Vec2 c = f.center;
  FillVerticalGradient(f.canvas, f.rect, CanvasColor::FromBytes(255, 170, 40, 230).WithAlpha(a),
                       CanvasColor::FromBytes(240, 90, 60, 230).WithAlpha(a));
  // i - 1 gives -1, 0 and 1, so the stars stand 150 units apart around the centre.
  for (int i = 0; i < 3; ++i)
    DrawStar(f.canvas, {c.x + (i - 1) * 150 * u, c.y - 36 * u}, 18 * u, true, a);
  ShadowText(f.canvas, UiText("ui/target-reached"), {c.x, c.y + 14 * u}, 44 * u, Palette::white,
             TextAlignH::Center, TextAlignV::Middle, true, a);
}

}  // namespace

PageEntry TargetIsReachedPage() {
  return {"TargetIsReached", {540, 160, true}, DrawTargetIsReached, {}};
}

}  // namespace chipfall
