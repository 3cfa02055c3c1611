// Drawing the difficulty curve on a canvas and saving it as a PNG.
#include "app/sim/sim_chart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/canvas.h"
#include "platform/sdl/sdl_offscreen.h"

namespace chipfall {
namespace {

// Draws the playtest figures of each level as a chart with two vertical scales over one row of
// levels, and saves it as a PNG. WriteDifficultyChart creates an offscreen canvas of the fixed
// chart size, hands it to DrawDifficultyChart and writes the picture. Win rates map straight onto
// the plot height, while moves are scaled by the upper end NiceAxis picks from the data. Later
// shapes cover earlier ones, so the grid comes first, then the interval bars, the lines with their
// markers and the legend.
const CanvasColor kBackground = CanvasColor::FromBytes(250, 250, 247);
const CanvasColor kPlotBackground = CanvasColor::FromBytes(255, 255, 255);
const CanvasColor kInk = CanvasColor::FromBytes(40, 40, 48);
const CanvasColor kMuted = CanvasColor::FromBytes(110, 110, 120);
const CanvasColor kGrid = CanvasColor::FromBytes(225, 225, 230);
const CanvasColor kWin = CanvasColor::FromBytes(31, 119, 180);
// The blue of kWin at an alpha of 45 out of 255, so the gridlines stay visible through the bars.
const CanvasColor kWinBand = CanvasColor::FromBytes(31, 119, 180, 45);
const CanvasColor kMoves = CanvasColor::FromBytes(230, 120, 20);

std::string Format(double v, int decimals) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  return buf;
}

int DecimalsOf(double step) {
  int d = 0;
  while (d < 3 && std::fabs(step * std::pow(10, d) - std::round(step * std::pow(10, d))) > 1e-9)
    ++d;
  return d;
}

}  // namespace

// Rounds the step up to 1, 2, 5 or 10 times a power of ten, then the end up to a whole number of
// steps. For 23 with 8 ticks the raw step is 2.875, the step becomes 5 and the axis ends at 25.
AxisScale NiceAxis(double value, int maxTicks) {
  // The lower bound of 1 keeps the logarithm finite and the axis end above zero, which matters
  // because the drawing divides by it.
  value = std::max(1.0, value);
  double raw = value / std::max(1, maxTicks);
  double magnitude = std::pow(10, std::floor(std::log10(raw)));
  double step = magnitude;
  for (double f : {1.0, 2.0, 5.0, 10.0}) {
    step = f * magnitude;
    if (step >= raw - 1e-12) break;
  }
  if (step < 1) step = 1;  // moves are whole numbers: no finer steps
  // The small subtraction stops a rounding error from adding a step: a quotient of 4.0000000001
  // still gives 4 steps, not 5.
  return {std::ceil(value / step - 1e-9) * step, step};
}

void DrawDifficultyChart(Canvas& c, const std::vector<LevelSummary>& levels,
                         const SimReportHeader& h) {
  const float w = c.Width(), ht = c.Height();
  c.Clear(kBackground);
  // Leaves 80 pixels at either side, 100 above and 70 below for labels. On the 1000 by 600 chart
  // the plot spans 80 to 920 across and 100 to 530 down.
  const RectF plot{80, 100, w - 160, ht - 170};

  // Title and subtitle.
  c.Text("Difficulty curve", {plot.x, 18}, 22, kInk, TextAlignH::Left, TextAlignV::Top, true);
  std::string sub = std::to_string(levels.size()) +
                    (levels.size() == 1 ? " level, " : " levels, ") + std::to_string(h.runs) +
                    " runs each, bot " + h.bot + ", seed " + std::to_string(h.seed);
  c.Text(sub, {plot.x, 48}, 14, kMuted, TextAlignH::Left, TextAlignV::Top);

  c.FillRect(plot, kPlotBackground);

  // Starting from 0 lets an empty list through: NiceAxis then returns an axis from 0 to 1.
  double bestMoves = 0;
  for (auto& l : levels) bestMoves = std::max(bestMoves, l.movesBest);
  // A little headroom keeps the highest point off the frame.
  AxisScale moves = NiceAxis(bestMoves * 1.05, 10);
  int moveDecimals = DecimalsOf(moves.step);

  // Horizontal gridlines at every 10% of win rate; the right axis is labelled at the same
  // heights when its steps line up, otherwise at its own steps.
  for (int i = 0; i <= 10; ++i) {
    // Canvas y grows downwards, so a share is subtracted from 1: 0% lies on the bottom edge and
    // 100% on the top one.
    float y = plot.y + plot.h * (1 - i / 10.0f);
    c.DrawLine({plot.x, y}, {plot.x + plot.w, y}, 1, i == 0 ? kInk : kGrid);
    c.Text(std::to_string(i * 10) + "%", {plot.x - 8, y}, 13, kWin, TextAlignH::Right,
           TextAlignV::Middle);
  }
  // The axis end is a whole number of steps, but the division may land just beside it, hence the
  // rounding. A best value of 20 grows to 21 with headroom, giving step 5, end 25 and 5 ticks
  // above zero.
  int moveTicks = static_cast<int>(std::lround(moves.max / moves.step));
  for (int i = 0; i <= moveTicks; ++i) {
    double v = i * moves.step;
    float y = plot.y + plot.h * static_cast<float>(1 - v / moves.max);
    c.DrawLine({plot.x + plot.w, y}, {plot.x + plot.w + 5, y}, 1, kInk);
    c.Text(Format(v, moveDecimals), {plot.x + plot.w + 9, y}, 13, kMoves, TextAlignH::Left,
           TextAlignV::Middle);
  }

  // Level slots along the x axis.
  const size_t n = levels.size();
  // Each level gets an equal slot and is drawn at its centre. Ten levels on an 840 pixel plot get
  // 84 each, the first at x = 80 + 42 = 122. The test avoids dividing by zero levels.
  const float slot = n > 0 ? plot.w / static_cast<float>(n) : plot.w;
  auto xAt = [&](size_t i) { return plot.x + slot * (static_cast<float>(i) + 0.5f); };
  size_t labelEvery = 1;
  while (n / labelEvery > 40) ++labelEvery;
  // Every level keeps its gridline and tick; only the numbers are thinned out. For 100 levels
  // labelEvery is 3, as 100 / 2 is still over 40 and 100 / 3 gives 33.
  for (size_t i = 0; i < n; ++i) {
    float x = xAt(i);
    c.DrawLine({x, plot.y}, {x, plot.y + plot.h}, 1, kGrid.WithAlpha(0.6f));
    c.DrawLine({x, plot.y + plot.h}, {x, plot.y + plot.h + 5}, 1, kInk);
    if (i % labelEvery == 0)
      c.Text(std::to_string(levels[i].level), {x, plot.y + plot.h + 9}, 13, kInk,
             TextAlignH::Center, TextAlignV::Top);
  }
  c.DrawLine({plot.x, plot.y}, {plot.x, plot.y + plot.h}, 1.5f, kInk);
  c.DrawLine({plot.x + plot.w, plot.y}, {plot.x + plot.w, plot.y + plot.h}, 1.5f, kInk);

  // Axis titles.
  c.Text("level", {plot.x + plot.w / 2, plot.y + plot.h + 32}, 14, kInk, TextAlignH::Center,
         TextAlignV::Top);
  c.Text("win rate", {12, plot.y - 12}, 14, kWin, TextAlignH::Left, TextAlignV::Bottom, true);
  c.Text("moves left (best 5%)", {w - 12, plot.y - 12}, 14, kMoves, TextAlignH::Right,
         TextAlignV::Bottom, true);

  auto yWin = [&](double rate) { return plot.y + plot.h * static_cast<float>(1 - rate); };
  // The clamp keeps a point inside the plot even if its value lies outside the axis.
  auto yMoves = [&](double m) {
    return plot.y + plot.h * static_cast<float>(1 - std::clamp(m / moves.max, 0.0, 1.0));
  };

  // Win rate: the 95% interval as a band of bars, then the line with dots.
  float half = std::min(slot * 0.3f, 12.0f);
  for (size_t i = 0; i < n; ++i) {
    // The high end of the interval has the smaller y and so is the top of the bar. A height of at
    // least one pixel keeps a very narrow interval visible.
    float top = yWin(levels[i].winInterval.high), bottom = yWin(levels[i].winInterval.low);
    c.FillRect({xAt(i) - half, top, 2 * half, std::max(1.0f, bottom - top)}, kWinBand);
  }
  for (size_t i = 1; i < n; ++i)
    c.DrawLine({xAt(i - 1), yWin(levels[i - 1].winRate)}, {xAt(i), yWin(levels[i].winRate)}, 2.5f,
               kWin);
  // Dots are drawn after the line so that they lie on top of it. A single level has no line, and
  // its dot is all that marks the rate.
  for (size_t i = 0; i < n; ++i) c.FillCircle({xAt(i), yWin(levels[i].winRate)}, 4.5f, kWin);

  // Best 5% moves left: a line with squares.
  for (size_t i = 1; i < n; ++i)
    c.DrawLine({xAt(i - 1), yMoves(levels[i - 1].movesBest)}, {xAt(i), yMoves(levels[i].movesBest)},
               2.5f, kMoves);
  for (size_t i = 0; i < n; ++i) {
    float y = yMoves(levels[i].movesBest);
    c.FillRect({xAt(i) - 4.5f, y - 4.5f, 9, 9}, kMoves);
  }

  // Legend, top right above the plot.
  float lx = plot.x + plot.w - 430, ly = 26;
  // The offsets are fixed for the chart's standard width: there lx is 490 and the box runs from
  // 480 to 920, flush with the plot's right edge.
  c.FillRoundedRect({lx - 10, ly - 8, 440, 34}, 6, kPlotBackground);
  c.DrawLine({lx, ly + 9}, {lx + 26, ly + 9}, 2.5f, kWin);
  c.FillCircle({lx + 13, ly + 9}, 4.5f, kWin);
  c.Text("win rate (band: 95% interval)", {lx + 32, ly + 9}, 13, kInk, TextAlignH::Left,
         TextAlignV::Middle);
  lx += 240;
  c.DrawLine({lx, ly + 9}, {lx + 26, ly + 9}, 2.5f, kMoves);
  c.FillRect({lx + 8.5f, ly + 4.5f, 9, 9}, kMoves);
  c.Text("moves left, best 5%", {lx + 32, ly + 9}, 13, kInk, TextAlignH::Left, TextAlignV::Middle);
}

bool WriteDifficultyChart(const std::string& path, const std::vector<LevelSummary>& levels,
                          const SimReportHeader& header, std::string* error) {
  sdl::OffscreenCanvas offscreen(kChartWidth, kChartHeight);
  // The canvas is checked before any drawing. The error pointer may be null for this message; a
  // failed save reports through SavePng.
  if (!offscreen.ok()) {
    if (error) *error = "cannot draw the chart: " + offscreen.error();
    return false;
  }
  DrawDifficultyChart(offscreen.canvas(), levels, header);
  return offscreen.SavePng(path, error);
}

}  // namespace chipfall
