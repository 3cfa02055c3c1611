// Board fit and screen/board mapping.
#include "app/view/board_layout.h"

#include <algorithm>

namespace chipfall {

// Fits the board into a screen rectangle with one scale for both axes, and sets the origin through
// which slot squares and points are then mapped.
RectF BoardLayout::SlotRect(float2 c) const {
  Vec2 s = ToScreen(c);
  return {s.x - cell * 0.5f, s.y - cell * 0.5f, cell, cell};
}

BoardBounds AreaBounds(const area& a, float off) {
  return {{a.left() * off, a.down() * off}, {(a.right() + 1) * off, (a.up() + 1) * off}};
}

BoardLayout FitBoard(RectF available, BoardBounds b, float slotOffset, float maxCell,
                     float cameraOffset) {
  float off = slotOffset > 0 ? slotOffset : 1.0f;
  // At least one slot each way, so empty bounds cannot divide by zero.
  float bw = std::max(b.max.x - b.min.x, off);
  float bh = std::max(b.max.y - b.min.y, off);
  float scale = std::min({available.w / bw, available.h / bh, maxCell / off});
  scale = std::max(scale, 0.01f);
  BoardLayout l;
  l.scale = scale;
  l.cell = off * scale;
  float w = bw * scale;
  float h = bh * scale;
  float left = available.x + (available.w - w) * 0.5f;
  float top = available.y + (available.h - h) * 0.5f + cameraOffset * scale;
  l.frame = {left, top, w, h};
  // Board y grows upwards, so b.min.y has to land on the frame's bottom edge, top + h.
  l.origin = {left - b.min.x * scale, top + h + b.min.y * scale};
  return l;
}

}  // namespace chipfall
