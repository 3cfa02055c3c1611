// Level screen layout.
#include "app/view/screen_layout.h"

#include <algorithm>

namespace chipfall {

// Computes rectangles from the window size alone, with no stored state. The top row and score bar
// are stacked downwards, the bottom and booster bars upwards, and the board gets what is left
// between them. Pop-ups are sized with the same clamped unit.
ScreenLayout LayoutScreen(Vec2 size) {
  ScreenLayout l;
  float w = size.x, h = size.y;
  // The tighter side decides: a 1080 by 1200 window gives min(2, 1.25) = 1.25.
  float u = std::clamp(std::min(w / 540.0f, h / 960.0f), 0.5f, 2.5f);
  l.unit = u;
  float m = 12 * u;
  float top = m;
  l.movesBox = {m, top, 112 * u, 112 * u};
  l.pauseButton = {w - m - 60 * u, top + 26 * u, 60 * u, 60 * u};
  float gx = l.movesBox.x + l.movesBox.w + 10 * u;
  l.goalsBox = {gx, top, l.pauseButton.x - 10 * u - gx, 112 * u};
  l.scoreBar = {m, top + 112 * u + 10 * u, w - 2 * m, 46 * u};
  l.bottomBar = {m, h - m - 56 * u, w - 2 * m, 56 * u};
  float boardTop = l.scoreBar.y + l.scoreBar.h + 12 * u;
  l.boosterBar = {m, l.bottomBar.y - 8 * u - 64 * u, w - 2 * m, 64 * u};
  float boardBottom = l.boosterBar.y - 8 * u;
  // On a very short window the bars can overlap, so the height is held at 10 instead of turning
  // negative.
  l.boardArea = {m, boardTop, w - 2 * m, std::max(boardBottom - boardTop, 10.0f)};
  l.inventoryBar = {m, m, w - 2 * m, 64 * u};
  // The map starts under the bar of lives and coins, so the bar never hides a level or a sign.
  float mapTop = l.inventoryBar.y + l.inventoryBar.h + m;
  l.mapArea = {0, mapTop, w, std::max(h - mapTop, 10.0f)};
  return l;
}

RectF PopupRect(Vec2 size, float width, float height) {
  float u = std::clamp(std::min(size.x / 540.0f, size.y / 960.0f), 0.5f, 2.5f);
  float pw = std::min(width * u, size.x - 24);
  float ph = std::min(height * u, size.y - 24);
  return {(size.x - pw) * 0.5f, (size.y - ph) * 0.5f, pw, ph};
}

float PanelScale(float shown) {
  float t = std::clamp(shown, 0.0f, 1.0f);
  // Cubic ease-out: at t = 0.5, e is 1 - 0.125 = 0.875 and the scale 0.975.
  float e = 1 - (1 - t) * (1 - t) * (1 - t);
  return 0.8f + 0.2f * e;
}

}  // namespace chipfall
