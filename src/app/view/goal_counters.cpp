// Goal counters from the session's goals or a design's goal list.
#include "app/view/goal_counters.h"

#include <algorithm>

#include "app/view/board_view.h"
#include "app/view/chip_shape.h"
#include "app/view/paint.h"
#include "board/level_goal.h"
#include "board/session_info.h"
#include "board/slot_content.h"
#include "framework/content.h"
#include "level/level_design.h"

namespace chipfall {
namespace {

/// The stars still to reach: a small score bar, white-rimmed, with its three stars, the ones
/// still to reach pale and the reached ones gold. Nothing like a chip, so it does not read as
/// "collect the star-shaped chips".
void DrawStarsToReach(Canvas& canvas, Vec2 c, float r, int toReach) {
  // The bar is centred on `c` and scales with `r`: at r = 10 it is 26 wide and 11.6 high.
  RectF bar{c.x - r * 1.3f, c.y - r * 0.58f, r * 2.6f, r * 1.16f};
  float rim = std::max(1.0f, r * 0.1f);
  // The shadow goes first, shifted down by 0.12 r, so the white bar painted next covers all but
  // its lower edge.
  canvas.FillRoundedRect({bar.x, bar.y + r * 0.12f, bar.w, bar.h}, bar.h / 2,
                         CanvasColor{0, 0, 0, 0.25f});
  canvas.FillRoundedRect(bar, bar.h / 2, Palette::white);
  // The corner radius shrinks by the same rim as the sides, which keeps the white border equally
  // wide around the rounded ends.
  canvas.FillRoundedRect({bar.x + rim, bar.y + rim, bar.w - 2 * rim, bar.h - 2 * rim},
                         bar.h / 2 - rim, CanvasColor::FromBytes(110, 70, 200));
  // Stars fill from the left: toReach 2 gives reached 1, so only the first is gold. The clamp
  // keeps the result within 0 to 3 for any count.
  int reached = 3 - std::clamp(toReach, 0, 3);
  for (int i = 0; i < 3; ++i) {
    Vec2 at{c.x + (i - 1) * r * 0.8f, c.y};
    if (i < reached) {
      DrawStar(canvas, at, r * 0.4f, true);
    } else {
      FillShape(canvas, ShapeOutline(ChipShape::Star, at, r * 0.4f), at,
                CanvasColor::FromBytes(214, 204, 240), CanvasColor::FromBytes(214, 204, 240));
    }
  }
}

}  // namespace

// Asks the live goals of the current session, in their order. The result is empty without a
// session, and null or killed goals are skipped.
std::vector<GoalCounter> SessionGoalCounters() {
  std::vector<GoalCounter> out;
  auto& s = SessionInfo::current;
  if (!s) return out;
  for (ILevelGoal* goal : s->goals) {
    if (!goal || goal->killed()) continue;
    std::vector<GoalCounter> counters = goal->Counters();
    out.insert(out.end(), counters.begin(), counters.end());
  }
  return out;
}

// Works without a running session: each goal's template computes its planned counters from the
// design, its own goal info and the color mask shared by all goals.
std::vector<GoalCounter> DesignGoalCounters(const LevelDesign& design) {
  std::vector<GoalCounter> out;
  ColorMask colors = SessionInfo::MaskFor(design);
  for (const LevelGoalInfo& info : design.goals) {
    const Template* t = info.template_.get();
    // Null when the entry has no template or the template is not a goal; such entries add no
    // counters.
    const ILevelGoal* goal = t ? t->As<ILevelGoal>() : nullptr;
    if (!goal) continue;
    std::vector<GoalCounter> counters = goal->PlannedCounters(design, info, colors);
    out.insert(out.end(), counters.begin(), counters.end());
  }
  return out;
}

void DrawGoalIcon(Canvas& canvas, const GoalCounter& c, Vec2 center, float r) {
  switch (c.icon) {
    case GoalCounter::Icon::StarsToReach:
      DrawStarsToReach(canvas, center, r, c.count);
      break;
    case GoalCounter::Icon::Chip:
      DrawChip(canvas, c.color, center, r * 0.9f);
      break;
    case GoalCounter::Icon::Timer:
      DrawClock(canvas, center, r * 0.9f);
      break;
    case GoalCounter::Icon::Piece: {
      // A missing target, or one that is not slot content, falls back to an uncolored chip, so the
      // counter still has an icon.
      auto* piece = c.target ? c.target->As<ISlotContent>() : nullptr;
      if (piece) {
        DrawPiece(canvas, *piece, center, r * 1.1f, PieceLook{}, c.target);
      } else {
        DrawChip(canvas, ItemColor::Uncolored, center, r * 0.9f);
      }
      break;
    }
  }
}

void DrawGoalCounterRow(Canvas& canvas, const std::vector<GoalCounter>& counters, Vec2 center,
                        float spacing, float radius, float textBelow, float textSize, float alpha) {
  float k = static_cast<float>(counters.size());
  for (size_t i = 0; i < counters.size(); ++i) {
    // Centres the row on `center.x`: with spacing 60, three counters sit at -60, 0 and +60, two at
    // -30 and +30.
    Vec2 ic{center.x + (static_cast<float>(i) - (k - 1) / 2) * spacing, center.y};
    DrawGoalIcon(canvas, counters[i], ic, radius);
    canvas.Text(counters[i].text, {ic.x, ic.y + textBelow},
                TextStyle{textSize, Palette::ink.WithAlpha(alpha), TextAlignH::Center,
                          TextAlignV::Middle, true});
  }
}

}  // namespace chipfall
