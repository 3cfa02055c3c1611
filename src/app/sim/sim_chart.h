// The difficulty curve of a playtest: win rate and best-5% moves left per level, as a chart.
#pragma once

#include <string>
#include <vector>

#include "app/sim/sim_report.h"
#include "app/sim/sim_summary.h"

namespace chipfall {

class Canvas;

/// Size the chart is laid out for, in logical pixels.
inline constexpr int kChartWidth = 1000;
inline constexpr int kChartHeight = 600;

/// Draws the chart over the whole canvas: win rate (left axis, with its 95% interval) and the
/// best 5% runs' moves left (right axis) per level, gridlines, level numbers and a legend.
void DrawDifficultyChart(Canvas& canvas, const std::vector<LevelSummary>& levels,
                         const SimReportHeader& header);

/// A round upper end for an axis showing values up to `value` (at least 1), and its step.
struct AxisScale {
  double max = 1;
  double step = 1;
};
AxisScale NiceAxis(double value, int maxTicks = 8);

/// Renders the chart with the software renderer and writes it as a PNG.
bool WriteDifficultyChart(const std::string& path, const std::vector<LevelSummary>& levels,
                          const SimReportHeader& header, std::string* error);

}  // namespace chipfall
