// A simple scrolling level map: the levels as buttons along a winding path.
#pragma once

#include <vector>

#include "app/view/level_map_panel.h"

namespace chipfall {

/// Levels bottom to top along a path; won levels show their stars, the next one pulses, the
/// others are locked. Drag or wheel to scroll; a tap on an open level picks it.
class LevelPathView : public ILevelMap {
 public:
  void Draw(Canvas& canvas, RectF area) override;
  bool OnPointer(const PointerState& pointer, float dt) override;
  int TakePressedLevel() override;
  void Refresh() override;

  /// Centre of a level's button in the last drawn area (for tests and the window test).
  Vec2 LevelCenter(int level) const;
  /// Distance between two level buttons along the map, pixels.
  static constexpr float kSpacing = 120.0f;

 private:
  struct Node {
    int level;
    int stars;
    bool open;
    bool current;
  };
  void ClampScroll();
  float ContentHeight() const;

  std::vector<Node> nodes_;
  RectF area_{0, 0, 540, 960};
  float scroll_ = 0;  ///< pixels the path is moved down (0: level 1 near the bottom)
  float velocity_ = 0;
  bool dragging_ = false;
  bool moved_ = false;
  Vec2 pressAt_;
  float pressScroll_ = 0;
  int pressed_ = 0;
  bool refreshed_ = false;
  bool centred_ = false;
  float time_ = 0;
};

}  // namespace chipfall
