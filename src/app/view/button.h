// On-screen buttons: a rectangle, a name and what a release on it does; the hit test.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/canvas.h"

namespace chipfall {

/// A button drawn this frame. The screens rebuild their buttons every frame they draw, so the
/// list always matches what is on screen.
struct Button {
  std::string id;
  RectF rect;
  std::function<void()> action;
};

/// The last button in `buttons` (the topmost: drawn last) containing `point`, or none.
const Button* HitButton(const std::vector<Button>& buttons, Vec2 point);
/// The button with that id, or none.
const Button* FindButton(const std::vector<Button>& buttons, const std::string& id);

/// Tracks one press: a button fires when the pointer is released over the button it went down
/// on.
class ButtonPress {
 public:
  /// The pointer went down: remembers the button under it (or none).
  void Begin(const std::vector<Button>& buttons, Vec2 point);
  /// The pointer came up: the button to fire, or none.
  const Button* End(const std::vector<Button>& buttons, Vec2 point);
  const std::string& pressed() const { return pressed_; }
  void Reset() { pressed_.clear(); }

 private:
  std::string pressed_;
};

}  // namespace chipfall
