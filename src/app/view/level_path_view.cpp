// The simple level map.
#include "app/view/level_path_view.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/view/map_view.h"
#include "app/view/paint.h"
#include "app/view/player_status.h"
#include "level/level_assistant.h"
#include "meta/level_map_assistant.h"

namespace chipfall {

namespace {

/// The map of locations as the page code's level map.
class LocationMap : public ILevelMap {
 public:
  // Every call goes to the wrapped MapView, so all map state, from the scroll position to a
  // pending press, lives there and this class adds none of its own.
  explicit LocationMap(LevelMapAssistant& assistant) : view_(assistant) {}
  void Draw(Canvas& canvas, RectF area) override { view_.Draw(canvas, area); }
  bool OnPointer(const PointerState& p, float dt) override { return view_.OnPointer(p, dt); }
  int TakePressedLevel() override { return view_.TakePressedLevel(); }
  void Refresh() override { view_.Refresh(); }
  // True because MapView::OnPointer calls OnClick on the tapped button itself, before
  // TakePressedLevel reports the level to the page.
  bool selectsLevel() const override { return true; }

 private:
  MapView view_;
};

}  // namespace

std::unique_ptr<ILevelMap> MakeLevelMap() {
  // The choice is made once per call: a view that was already made does not change when
  // LevelMapAssistant::main is set or cleared later.
  if (LevelMapAssistant::main) return std::make_unique<LocationMap>(*LevelMapAssistant::main);
  return std::make_unique<LevelPathView>();
}

// Rebuilds the nodes from nothing but leaves the scroll alone. With an unknown status level 1
// counts as current, so it alone is open; with current level 4, levels 1 to 4 are open and the
// rest locked.
void LevelPathView::Refresh() {
  refreshed_ = true;
  nodes_.clear();
  int count = LevelAssistant::main ? LevelAssistant::main->count() : 0;
  PlayerStatus status = ReadPlayerStatus();
  int current = status.known ? status.currentLevel : 1;
  for (int i = 1; i <= count; ++i) {
    int stars = LevelStars(i);
    nodes_.push_back({i, stars, i <= current, i == current});
  }
}

float LevelPathView::ContentHeight() const {
  return (static_cast<float>(nodes_.size()) + 1.5f) * kSpacing;
}

void LevelPathView::ClampScroll() {
  // Ten levels give a content height of 11.5 * 120 = 1380, so a 960-high area scrolls up to 540. A
  // map shorter than the area gets 0, which also keeps the bounds of std::clamp in order.
  float maxScroll = std::max(0.0f, ContentHeight() - area_.h + kSpacing);
  scroll_ = std::clamp(scroll_, 0.0f, maxScroll);
}

Vec2 LevelPathView::LevelCenter(int level) const {
  // Screen y grows downwards, so higher levels subtract more, and a larger scroll moves the path
  // down. In a 960-high area at y 0, unscrolled, level 1 sits at 810 and level 2 at 690.
  float y = area_.y + area_.h - kSpacing * 1.25f - (level - 1) * kSpacing + scroll_;
  float x = area_.x + area_.w * 0.5f + std::sin(level * 1.1f) * area_.w * 0.26f;
  return {x, y};
}

bool LevelPathView::OnPointer(const PointerState& p, float dt) {
  if (!refreshed_) Refresh();
  time_ += dt;
  if (p.wheel.y != 0) {
    scroll_ += p.wheel.y * 60.0f;
    ClampScroll();
  }
  if (p.isBegan && area_.Contains(p.position)) {
    dragging_ = true;
    moved_ = false;
    pressAt_ = p.position;
    pressScroll_ = scroll_;
    velocity_ = 0;
  }
  // The scroll is measured from where the press began, so the path stays under the pointer. Once
  // past 12 pixels the press remains a drag even if the pointer comes back. Velocity is taken
  // after clamping, so pulling against an end of the map builds up no speed.
  if (dragging_ && p.isPress) {
    float dy = p.position.y - pressAt_.y;
    if (std::fabs(dy) > 12 || std::fabs(p.position.x - pressAt_.x) > 12) moved_ = true;
    if (moved_) {
      float before = scroll_;
      scroll_ = pressScroll_ + dy;
      ClampScroll();
      if (dt > 0) velocity_ = (scroll_ - before) / dt;
    }
  }
  if (dragging_ && p.isEnded) {
    dragging_ = false;
    if (!moved_) {
      for (const Node& n : nodes_) {
        Vec2 c = LevelCenter(n.level);
        float dx = p.position.x - c.x, dy = p.position.y - c.y;
        // The touch radius of 44 is wider than the drawn button, yet two circles cannot overlap
        // because levels are 120 apart vertically.
        if (n.open && dx * dx + dy * dy <= 44.0f * 44.0f) pressed_ = n.level;
      }
    }
    return true;
  }
  // After a drag the map coasts, keeping 4% of its speed per second whatever the frame rate: 1000
  // pixels a second falls to 200 after half a second. Coasting does not count as using the
  // pointer.
  if (!dragging_ && std::fabs(velocity_) > 1) {
    scroll_ += velocity_ * dt;
    velocity_ *= std::pow(0.04f, dt);
    ClampScroll();
  }
  return dragging_;
}

int LevelPathView::TakePressedLevel() {
  int l = pressed_;
  pressed_ = 0;
  return l;
}

void LevelPathView::Draw(Canvas& canvas, RectF area) {
  if (!refreshed_) Refresh();
  area_ = area;
  if (!centred_ && !nodes_.empty()) {
    // Start with the level to play in the lower third of the screen.
    int current = 1;
    for (const Node& n : nodes_)
      if (n.current) current = n.level;
    // For level 10 in a 960-high area this gives 1080 - 240 = 840, placing its centre 570 below
    // the area's top. For level 1 it is negative, and ClampScroll brings it back to 0.
    scroll_ = (current - 1) * kSpacing - area.h * 0.25f;
    centred_ = true;
  }
  ClampScroll();
  // Meadow and hills scrolling slower than the path.
  FillVerticalGradient(canvas, area, CanvasColor::FromBytes(116, 196, 255),
                       CanvasColor::FromBytes(190, 236, 150));
  canvas.PushClip(area);
  for (int i = 0; i < 9; ++i) {
    float hy = area.y + area.h - i * 260.0f + std::fmod(scroll_ * 0.6f, 260.0f) - 20;
    float hx = area.x + (i % 3) * area.w * 0.42f;
    canvas.FillCircle({hx, hy + 220}, 230, CanvasColor::FromBytes(120, 200, 96, 150));
    canvas.FillCircle({hx + area.w * 0.5f, hy + 300}, 260,
                      CanvasColor::FromBytes(96, 180, 84, 130));
  }
  // Dotted path between the levels.
  for (size_t i = 0; i + 1 < nodes_.size(); ++i) {
    Vec2 a = LevelCenter(nodes_[i].level), b = LevelCenter(nodes_[i + 1].level);
    if (std::max(a.y, b.y) < area.y - 60 || std::min(a.y, b.y) > area.y + area.h + 60) continue;
    // Five dots at sixths of the way; both ends are left out because the buttons cover them.
    for (int k = 1; k < 6; ++k) {
      float t = k / 6.0f;
      Vec2 p{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
      canvas.FillCircle({p.x, p.y + 2}, 6, CanvasColor{0, 0, 0, 0.15f});
      canvas.FillCircle(p, 6, nodes_[i + 1].open ? Palette::white : CanvasColor{1, 1, 1, 0.5f});
    }
  }
  for (const Node& n : nodes_) {
    Vec2 c = LevelCenter(n.level);
    if (c.y < area.y - 80 || c.y > area.y + area.h + 80) continue;
    // The radius swings between 37 and 43. The clock behind it advances only in OnPointer, so the
    // pulse needs that call each frame.
    float r = n.current ? 40 + 3 * std::sin(time_ * 4) : 34;
    CanvasColor face = n.current ? Palette::red
                       : n.open  ? Palette::blue
                                 : CanvasColor::FromBytes(150, 150, 170);
    canvas.FillCircle({c.x, c.y + 6}, r, CanvasColor{0, 0, 0, 0.25f});
    canvas.FillCircle(c, r, Palette::white);
    canvas.FillCircle(c, r - 5, Shade(face, 0.8f));
    canvas.FillCircle({c.x, c.y - 2}, r - 8, face);
    canvas.FillCircle({c.x - r * 0.3f, c.y - r * 0.35f}, r * 0.2f, CanvasColor{1, 1, 1, 0.35f});
    if (n.open) {
      ShadowText(canvas, std::to_string(n.level), c, r * 0.8f, Palette::white);
    } else {
      DrawLock(canvas, c, r * 1.1f, CanvasColor::FromBytes(90, 90, 110));
    }
    if (n.open && !n.current)
      for (int s = 0; s < 3; ++s)
        DrawStar(canvas, {c.x + (s - 1) * 22.0f, c.y + r + 8 - (s == 1 ? 4 : 0)}, 11, s < n.stars);
  }
  canvas.PopClip();
}

}  // namespace chipfall
