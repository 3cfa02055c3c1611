// The goal counters a level shows: one icon and number per counted quantity of each goal.
#pragma once

#include <string>
#include <vector>

#include "framework/item_color.h"

namespace chipfall {

struct Template;
class LevelDesign;
class Canvas;
struct Vec2;

/// One counter of the HUD or of the level page.
struct GoalCounter {
  enum class Kind { Stars, Color, Piece, Timer };
  Kind kind = Kind::Stars;
  /// Real colour of a colour counter.
  ItemColor color = ItemColor::Uncolored;
  /// Template of the piece to collect (piece counters).
  const Template* target = nullptr;
  /// What is still to do (stars, chips, pieces) or the seconds left.
  int count = 0;
  /// What the counter shows: the count, or minutes and seconds for a timer.
  std::string text;
  bool done = false;
};

/// The counters of the current session's goals, from their RemainingCounts().
std::vector<GoalCounter> SessionGoalCounters();
/// The counters of a design before it is played (colour goals show level colours in order).
std::vector<GoalCounter> DesignGoalCounters(const LevelDesign& design);

/// The counter's icon centred on a point.
void DrawGoalIcon(Canvas& canvas, const GoalCounter& counter, Vec2 center, float radius);
/// Counters side by side, `spacing` apart and centred on `center`: each icon of `radius` with
/// its text `textBelow` under the icon's centre.
void DrawGoalCounterRow(Canvas& canvas, const std::vector<GoalCounter>& counters, Vec2 center,
                        float spacing, float radius, float textBelow, float textSize, float alpha);

}  // namespace chipfall
