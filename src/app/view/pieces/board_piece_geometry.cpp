// Screen geometry shared by the drawings of blocks and modifiers: covered areas, layer counts,
// cracks, pips.
#include "app/view/pieces/board_piece_geometry.h"

#include <algorithm>

#include "board/slot.h"
#include "framework/cached_cast.h"

namespace chipfall {

// Converts board cells to screen positions around a piece, and draws marks for layers and damage.
// CellCenterFrom measures from the piece's own slot, and CoveredRect uses it to widen its
// rectangle over the slots of a big object. Board y grows upwards and screen y downwards, hence
// the minus sign. A piece in no slot is taken to stand on the requested cell, so the result is
// d.center.
Vec2 CellCenterFrom(const PieceDraw& d, int2 cell) {
  int2 own = d.piece.slot ? d.piece.slot->position : cell;
  float size = d.radius * 2;
  return {d.center.x + (cell.x - own.x) * size, d.center.y - (cell.y - own.y) * size};
}

RectF CoveredRect(const PieceDraw& d) {
  float lo_x = d.center.x - d.radius, hi_x = d.center.x + d.radius;
  float lo_y = d.center.y - d.radius, hi_y = d.center.y + d.radius;
  // The bounds already hold the piece's own cell, so a big object with an empty slot list still
  // gets a rectangle of one cell.
  if (auto* big = CachedCast<IBigObject>(&d.piece)) {
    for (Slot* s : big->GetSlots()) {
      Vec2 c = CellCenterFrom(d, s->position);
      lo_x = std::min(lo_x, c.x - d.radius);
      hi_x = std::max(hi_x, c.x + d.radius);
      lo_y = std::min(lo_y, c.y - d.radius);
      hi_y = std::max(hi_y, c.y + d.radius);
    }
  }
  return {lo_x, lo_y, hi_x - lo_x, hi_y - lo_y};
}

int ShownLayers(const PieceDraw& d, int most) {
  auto* layered = d.piece.layered();
  // The lower limit of 1 keeps a piece with no layers left drawable, and lets callers index a
  // table with the result minus 1.
  return layered ? std::clamp(layered->layer(), 1, most) : 1;
}

void DrawLayerPips(const PieceDraw& d, int count, CanvasColor color) {
  if (count <= 0) return;
  float pr = d.radius * 0.11f;
  float gap = pr * 2.6f;
  // Centres the row: three pips start one gap left of the centre, two start half a gap left.
  float x0 = d.center.x - gap * (count - 1) * 0.5f;
  float y = d.center.y + d.radius * 0.78f;
  for (int i = 0; i < count; ++i) {
    d.canvas.FillCircle({x0 + gap * i, y}, pr * 1.25f, CanvasColor{0, 0, 0, 0.35f * color.a});
    d.canvas.FillCircle({x0 + gap * i, y}, pr, color);
  }
}

void DrawCracks(const PieceDraw& d, int count, CanvasColor color) {
  // Fixed zig-zags from the centre outwards, one per crack.
  static const float kCracks[4][4][2] = {
      {{0.0f, 0.0f}, {-0.25f, -0.2f}, {-0.35f, -0.5f}, {-0.7f, -0.62f}},
      {{0.0f, 0.0f}, {0.3f, 0.1f}, {0.45f, -0.2f}, {0.78f, -0.3f}},
      {{0.0f, 0.0f}, {0.1f, 0.35f}, {-0.15f, 0.5f}, {-0.1f, 0.8f}},
      {{0.0f, 0.0f}, {-0.3f, 0.15f}, {-0.55f, 0.05f}, {-0.8f, 0.3f}}};
  float w = std::max(1.0f, d.radius * 0.06f);
  // A count above 4 draws the four patterns there are; zero or less draws none.
  for (int k = 0; k < std::min(count, 4); ++k) {
    for (int i = 0; i < 3; ++i) {
      Vec2 a{d.center.x + kCracks[k][i][0] * d.radius, d.center.y + kCracks[k][i][1] * d.radius};
      Vec2 b{d.center.x + kCracks[k][i + 1][0] * d.radius,
             d.center.y + kCracks[k][i + 1][1] * d.radius};
      d.canvas.DrawLine(a, b, w, color);
    }
  }
}

}  // namespace chipfall
