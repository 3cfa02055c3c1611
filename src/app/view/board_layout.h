// Where the board sits on screen: the fit of the active area into a rectangle and the mapping
// between screen points (logical pixels, y down) and board points (board units, y up).
#pragma once

#include "framework/grid.h"
#include "platform/canvas.h"
#include "platform/vec.h"

namespace chipfall {

/// The board's placement on screen for one frame.
struct BoardLayout {
  /// Screen point of the board origin (board point 0, 0).
  Vec2 origin;
  /// Logical pixels per board unit.
  float scale = 1.0f;
  /// Logical pixels per slot.
  float cell = 1.0f;
  /// Screen rectangle covering the active area's slots.
  RectF frame;

  Vec2 ToScreen(float2 board) const {
    return {origin.x + board.x * scale, origin.y - board.y * scale};
  }
  float2 ToBoard(Vec2 screen) const {
    return {(screen.x - origin.x) / scale, (origin.y - screen.y) / scale};
  }
  /// Screen rectangle of a slot square whose centre is at a board point.
  RectF SlotRect(float2 boardCenter) const;
};

/// Board-unit bounds (lower-left and upper-right corners) of a rectangle of slots.
struct BoardBounds {
  float2 min;
  float2 max;
};
/// The bounds of the slots of `active` when slot centres are `slotOffset` apart.
BoardBounds AreaBounds(const area& active, float slotOffset);

/// Fits `bounds` into `available`, centred, each slot (`slotOffset` board units) at most
/// `maxCell` pixels wide. `cameraOffset` (board units the camera is above its resting place)
/// shifts the board down, so it slides in as the game camera moves onto it.
BoardLayout FitBoard(RectF available, BoardBounds bounds, float slotOffset, float maxCell = 84.0f,
                     float cameraOffset = 0.0f);

}  // namespace chipfall
