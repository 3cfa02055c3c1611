// Goal counters from the session's goals or a design's goal list.
#include "app/view/goal_counters.h"

#include <string_view>

#include "app/view/board_view.h"
#include "app/view/chip_shape.h"
#include "app/view/paint.h"
#include "board/level_goal.h"
#include "board/session_info.h"
#include "board/slot_content.h"
#include "framework/content.h"
#include "goals/collection_goal.h"
#include "goals/color_collection_goal.h"
#include "goals/timer_goal.h"
#include "level/level_design.h"

namespace chipfall {

std::vector<GoalCounter> SessionGoalCounters() {
  std::vector<GoalCounter> out;
  auto& s = SessionInfo::current;
  if (!s) return out;
  for (ILevelGoal* goal : s->goals) {
    if (!goal || goal->killed()) continue;
    std::vector<int> counts = goal->RemainingCounts();
    std::string_view cls = goal->ClassName();
    if (auto* color = dynamic_cast<ColorCollectionGoal*>(goal)) {
      for (size_t i = 0; i < color->colorTarget.size() && i < counts.size(); ++i) {
        GoalCounter c;
        c.kind = GoalCounter::Kind::Color;
        c.color = color->colorTarget[i].first;
        c.count = counts[i];
        c.text = std::to_string(counts[i]);
        c.done = counts[i] <= 0;
        out.push_back(c);
      }
    } else if (auto* timer = dynamic_cast<TimerGoal*>(goal)) {
      GoalCounter c;
      c.kind = GoalCounter::Kind::Timer;
      c.count = counts.empty() ? 0 : counts[0];
      c.text = TimerGoal::TimerFormat(c.count);
      c.done = timer->complete;
      out.push_back(c);
    } else if (auto* collect = dynamic_cast<CollectionGoal*>(goal)) {
      GoalCounter c;
      c.kind = GoalCounter::Kind::Piece;
      c.target = collect->target.get();
      c.count = counts.empty() ? 0 : counts[0];
      c.text = std::to_string(c.count);
      c.done = c.count <= 0;
      out.push_back(c);
    } else if (cls == "StarsGoal" || !counts.empty()) {
      GoalCounter c;
      c.kind = GoalCounter::Kind::Stars;
      c.count = counts.empty() ? 0 : counts[0];
      c.text = std::to_string(c.count);
      c.done = c.count <= 0;
      out.push_back(c);
    }
  }
  return out;
}

std::vector<GoalCounter> DesignGoalCounters(const LevelDesign& design) {
  std::vector<GoalCounter> out;
  for (const LevelGoalInfo& info : design.goals) {
    const Template* t = info.template_.get();
    ILiveContent* proto = t ? t->prototype.get() : nullptr;
    auto param = [&](const std::string& name) {
      const LevelParameter* p = FindParameter(*info.parameters, name);
      return p ? p->Int() : 0;
    };
    if (dynamic_cast<ColorCollectionGoal*>(proto)) {
      int n = param("count");
      for (int i = 0; i < n && i < 6; ++i) {
        GoalCounter c;
        c.kind = GoalCounter::Kind::Color;
        c.color = static_cast<ItemColor>(i);
        c.count = param("count_" + std::to_string(i));
        c.text = std::to_string(c.count);
        out.push_back(c);
      }
    } else if (dynamic_cast<TimerGoal*>(proto)) {
      GoalCounter c;
      c.kind = GoalCounter::Kind::Timer;
      c.count = param("timer");
      c.text = TimerGoal::TimerFormat(c.count);
      out.push_back(c);
    } else if (auto* collect = dynamic_cast<CollectionGoal*>(proto)) {
      GoalCounter c;
      c.kind = GoalCounter::Kind::Piece;
      c.target = collect->target.get();
      c.count = collect->toDestroyAllTargets ? 0 : param("count");
      c.text = collect->toDestroyAllTargets ? std::string("all") : std::to_string(c.count);
      out.push_back(c);
    } else {
      GoalCounter c;
      c.kind = GoalCounter::Kind::Stars;
      c.count = design.thirdStarScore;
      c.text = std::to_string(design.thirdStarScore);
      out.push_back(c);
    }
  }
  return out;
}

void DrawGoalIcon(Canvas& canvas, const GoalCounter& c, Vec2 center, float r) {
  switch (c.kind) {
    case GoalCounter::Kind::Stars:
      DrawStar(canvas, center, r, true);
      break;
    case GoalCounter::Kind::Color:
      DrawChip(canvas, c.color, center, r * 0.9f);
      break;
    case GoalCounter::Kind::Timer:
      DrawClock(canvas, center, r * 0.9f);
      break;
    case GoalCounter::Kind::Piece: {
      auto* piece = c.target ? c.target->As<ISlotContent>() : nullptr;
      if (piece) {
        DrawPiece(canvas, *piece, center, r * 1.1f, PieceLook{});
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
    Vec2 ic{center.x + (static_cast<float>(i) - (k - 1) / 2) * spacing, center.y};
    DrawGoalIcon(canvas, counters[i], ic, radius);
    canvas.Text(counters[i].text, {ic.x, ic.y + textBelow},
                TextStyle{textSize, Palette::ink.WithAlpha(alpha), TextAlignH::Center,
                          TextAlignV::Middle, true});
  }
}

}  // namespace chipfall
