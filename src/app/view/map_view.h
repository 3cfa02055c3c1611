// Drawing of the scrolling level map and its pointer handling (drag, fling, tap on a level).
#pragma once

#include "meta/level_map_displayer.h"
#include "platform/canvas.h"
#include "platform/pointer_input.h"

namespace chipfall {

class LevelMapAssistant;
class MapLocation;

class MapView {
 public:
  /// Pixels a pressed pointer must travel before the press becomes a drag.
  static constexpr float dragThreshold = 10.0f;
  /// Radius of a level button, map units.
  static constexpr float buttonRadius = 0.62f;
  /// Map units kept free under the map's lowest end, so the first level's stars and the first
  /// sign stand clear of the bottom edge.
  static constexpr float bottomMargin = 1.2f;

  explicit MapView(LevelMapAssistant& assistant);

  /// Draws the map into `area` (opening it on the first call, refitting it when the area's
  /// size changes).
  void Draw(Canvas& canvas, RectF area);
  /// Pointer in logical pixels, `dt` in seconds of unscaled time; also lets a flung map coast.
  /// Returns true while the map wants the pointer (dragging).
  bool OnPointer(const PointerState& pointer, float dt);
  /// The level whose button was tapped (press and release without a drag) since the last call,
  /// or 0. The tap has already selected the level; this is for the caller's feedback.
  int TakePressedLevel();
  /// The buttons read the player's scores again.
  void Refresh();

  LevelMapDisplayer& displayer() { return displayer_; }
  /// Where a map point lands on the screen (logical pixels) as of the last Draw.
  Vec2 ToScreen(float2 world) const;
  /// The screen rectangle a level's button covers with its stars and caption as of the last
  /// Draw (empty when the level has no button on the map).
  RectF ButtonExtent(int level) const;

 private:
  void Prepare(RectF area);
  void DrawLocation(Canvas& canvas, const MapLocation& location);
  void DrawSeams(Canvas& canvas);
  void DrawScenery(Canvas& canvas, const MapLocation& location);
  void DrawPath(Canvas& canvas);
  void DrawSign(Canvas& canvas, const MapLocation& location);
  void DrawButtons(Canvas& canvas);
  float Px(float units) const { return units * displayer_.camera.pixelsPerUnit(); }

  LevelMapAssistant& assistant_;
  LevelMapDisplayer displayer_;
  RectF area_;
  bool pressed_ = false;
  bool dragging_ = false;
  /// The press stopped a moving map: its release is not a tap.
  bool caught_ = false;
  Vec2 pressStart_;
  Vec2 last_;
  int pressedLevel_ = 0;
};

}  // namespace chipfall
