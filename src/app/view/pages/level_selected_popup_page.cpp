// The level's start page.
#include "app/view/pages/level_selected_popup_page.h"

#include <algorithm>
#include <string>

#include "app/view/goal_counters.h"
#include "app/view/pages/rule_tip.h"
#include "app/view/paint.h"
#include "app/view/player_status.h"
#include "app/view/ui_text.h"
#include "board/session_assistant.h"
#include "goals/flood_goal.h"
#include "goals/ingredients_goal.h"
#include "level/level_design.h"

namespace chipfall {
namespace {

/// The stars the player holds on the level, the middle one raised.
void DrawHeldStars(PageFrame& f, int number) {
  float u = f.u;
  int stars = LevelStars(number);
  // The offset i - 1 gives -1, 0 and 1, which centres the row on the page. The first `stars` of
  // the three are drawn as held, so two stars fill the left and the middle one.
  for (int i = 0; i < 3; ++i)
    DrawStar(f.canvas, {f.center.x + (i - 1) * 76 * u, f.rect.y + 100 * u - (i == 1 ? 14 * u : 0)},
             (i == 1 ? 34 : 28) * u, i < stars, f.alpha);
}

/// The goals in a tinted box under their heading.
void DrawGoals(PageFrame& f, const LevelDesign& d) {
  float u = f.u;
  RectF r = f.rect;
  f.Label(UiText("ui/goals"), {f.center.x, r.y + 170 * u}, 24 * u, Palette::ink);
  RectF box{r.x + 30 * u, r.y + 195 * u, r.w - 60 * u, 120 * u};
  f.canvas.FillRoundedRect(box, 20 * u,
                           CanvasColor::FromBytes(240, 226, 206, 255).WithAlpha(f.alpha));
  auto counters = DesignGoalCounters(d);
  // Kept as a float so that the division below is not rounded down.
  float k = static_cast<float>(counters.size());
  // Counters stand 110 units apart until the box gets too narrow, then share its width. In a box
  // 410 units wide, three goals keep 110 and four get 102.5. With no goals the spacing is zero,
  // which avoids dividing by zero.
  float spacing = k > 0 ? std::min(110 * u, box.w / k) : 0;
  DrawGoalCounterRow(f.canvas, counters, {box.x + box.w / 2, box.y + 46 * u}, spacing, 26 * u,
                     48 * u, 24 * u, f.alpha);
  // Goals that play unlike matching explain themselves in one line.
  std::string hint;
  // There is room for one hint, and each match overwrites the one before, so the last goal with a
  // hint decides the line. Goals with a null template are passed over.
  for (const LevelGoalInfo& g : d.goals) {
    const Template* t = g.template_.get();
    if (t && t->As<IngredientsGoal>()) hint = "ui/hint-ingredients";
    if (t && t->As<FloodGoal>()) hint = "ui/hint-flood";
  }
  // The hint for a deep level is only a fallback: a hint set by a goal takes precedence.
  if (hint.empty() && d.deep) hint = "ui/hint-deep";
  if (!hint.empty())
    f.Label(UiText(hint), {box.x + box.w / 2, box.y + 100 * u}, 17 * u, Palette::ink);
}

/// One line per star: that many small stars and the score it needs.
void DrawStarScores(PageFrame& f, const LevelDesign& d) {
  float u = f.u;
  RectF r = f.rect;
  int scores[3] = {d.firstStarScore, d.secondStarScore, d.thirdStarScore};
  // Rows are 40 units apart, at 345, 385 and 425 from the top. The inner loop runs up to and
  // including i, so the third row has three stars beside thirdStarScore.
  for (int i = 0; i < 3; ++i) {
    float y = r.y + 345 * u + i * 40 * u;
    for (int k = 0; k <= i; ++k)
      DrawStar(f.canvas, {r.x + 90 * u + k * 30 * u, y}, 13 * u, true, f.alpha);
    f.canvas.Text(std::to_string(scores[i]), {r.x + r.w - 90 * u, y},
                  TextStyle{22 * u, Palette::ink.WithAlpha(f.alpha), TextAlignH::Right,
                            TextAlignV::Middle, true});
  }
}

// Draws from the selected level, read afresh on each call. With none selected, the title shows
// level 0 and the tip, goals and scores are left out, but both buttons remain. The blocks sit at
// fixed heights from the top, so making one taller means moving those below it.
void DrawLevelSelectedPopup(PageFrame& f) {
  auto d = LevelDesign::selected;
  int number = d ? d->number : 0;
  f.Title(UiText("ui/level", std::to_string(number)), Palette::blue);
  DrawHeldStars(f, number);
  if (d) {
    DrawRuleTip(f, *d, f.rect.y + 137 * f.u);
    DrawGoals(f, *d);
    DrawStarScores(f, *d);
  }
  f.Button("play", f.ButtonRow(f.rect.h - 110 * f.u, 76 * f.u), UiText("ui/play"), Palette::green,
           [] { SessionAssistant::main->StartLevelButton(); });
  // Leads to the same page as the back handler registered in LevelSelectedPopupPage; change the
  // two together.
  f.CloseButton([] { OpenPage("LevelList"); });
}

}  // namespace

PageEntry LevelSelectedPopupPage() {
  return {"LevelSelectedPopup", {470, 600}, DrawLevelSelectedPopup, [] { OpenPage("LevelList"); }};
}

}  // namespace chipfall
