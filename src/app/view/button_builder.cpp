// Building a frame's buttons.
#include "app/view/button_builder.h"

#include <utility>

namespace chipfall {

// Gathers a frame's buttons, scaling each rectangle as it is added: with centre 100 and scale 0.5,
// x = 60 becomes 80. Later scale changes leave stored buttons alone.
void ButtonBuilder::Add(std::string id, RectF r, std::function<void()> action) {
  RectF s{center_.x + (r.x - center_.x) * scale_, center_.y + (r.y - center_.y) * scale_,
          r.w * scale_, r.h * scale_};
  buttons_.push_back({std::move(id), s, std::move(action)});
}

void ButtonBuilder::SetScale(Vec2 center, float scale) {
  center_ = center;
  scale_ = scale;
}

std::vector<Button> ButtonBuilder::Take() {
  std::vector<Button> out = std::move(buttons_);
  buttons_.clear();
  // Keeps a pop-up's scale from leaking into the next frame.
  ClearScale();
  return out;
}

void ButtonBuilder::Clear() {
  buttons_.clear();
  ClearScale();
}

}  // namespace chipfall
