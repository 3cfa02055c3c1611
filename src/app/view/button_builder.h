// The buttons a frame adds as it draws, placed where they show on screen.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/view/button.h"

namespace chipfall {

/// Collects the buttons of the frame being drawn. While a growing pop-up is drawn scaled about
/// its centre, its buttons are scaled the same way, so they are hit-tested where they show.
class ButtonBuilder {
 public:
  void Add(std::string id, RectF rect, std::function<void()> action);
  /// Buttons added from now on are scaled by `scale` about `center`.
  void SetScale(Vec2 center, float scale);
  void ClearScale() { SetScale({0, 0}, 1); }
  /// The frame's buttons, topmost last; the builder starts empty again.
  std::vector<Button> Take();
  void Clear();

 private:
  std::vector<Button> buttons_;
  Vec2 center_;
  float scale_ = 1;
};

}  // namespace chipfall
