// Button hit tests.
#include "app/view/button.h"

namespace chipfall {

// Looks buttons up by point or id and pairs a press with its release. The search runs backwards so
// the button drawn last wins where two overlap.
const Button* HitButton(const std::vector<Button>& buttons, Vec2 p) {
  for (auto it = buttons.rbegin(); it != buttons.rend(); ++it)
    if (it->rect.Contains(p)) return &*it;
  return nullptr;
}

const Button* FindButton(const std::vector<Button>& buttons, const std::string& id) {
  for (const Button& b : buttons)
    if (b.id == id) return &b;
  return nullptr;
}

void ButtonPress::Begin(const std::vector<Button>& buttons, Vec2 p) {
  const Button* b = HitButton(buttons, p);
  // Keeps the id, not the pointer, since the list may be rebuilt before the release.
  pressed_ = b ? b->id : std::string();
}

const Button* ButtonPress::End(const std::vector<Button>& buttons, Vec2 p) {
  if (pressed_.empty()) return nullptr;
  const Button* b = HitButton(buttons, p);
  bool same = b && b->id == pressed_;
  pressed_.clear();
  return same ? b : nullptr;
}

}  // namespace chipfall
