// The goal counters a level shows, as its goals list them, and their icons.
#pragma once

#include <vector>

#include "board/goal_counter.h"
#include "platform/canvas.h"

namespace chipfall {

class LevelDesign;

/// The counters of the current session's goals, in goal order.
std::vector<GoalCounter> SessionGoalCounters();
/// The counters of a design before it is played, in the colours its session will use.
std::vector<GoalCounter> DesignGoalCounters(const LevelDesign& design);

/// The counter's icon centred on a point.
void DrawGoalIcon(Canvas& canvas, const GoalCounter& counter, Vec2 center, float radius);
/// Counters side by side, `spacing` apart and centred on `center`: each icon of `radius` with
/// its text `textBelow` under the icon's centre.
void DrawGoalCounterRow(Canvas& canvas, const std::vector<GoalCounter>& counters, Vec2 center,
                        float spacing, float radius, float textBelow, float textSize, float alpha);

}  // namespace chipfall
