// The level map as the page code sees it: drawn into an area, fed the pointer, gives a level.
#pragma once

#include <memory>

#include "platform/canvas.h"
#include "platform/pointer_input.h"

namespace chipfall {

/// What the map page needs from a level map, whichever view draws it.
class ILevelMap {
 public:
  virtual ~ILevelMap() = default;
  virtual void Draw(Canvas& canvas, RectF area) = 0;
  /// Scrolling and presses; true when the pointer was used by the map.
  virtual bool OnPointer(const PointerState& pointer, float dt) = 0;
  /// The level whose button was released since the last call, or 0.
  virtual int TakePressedLevel() = 0;
  /// Re-reads the levels and the player's progress.
  virtual void Refresh() = 0;
  /// A tap on a level already selected it (else the page does).
  virtual bool selectsLevel() const { return false; }
};

/// Any view class with the same four members, as an ILevelMap.
template <class View>
class LevelMapOf : public ILevelMap {
 public:
  void Draw(Canvas& canvas, RectF area) override { view.Draw(canvas, area); }
  bool OnPointer(const PointerState& p, float dt) override { return view.OnPointer(p, dt); }
  int TakePressedLevel() override { return view.TakePressedLevel(); }
  void Refresh() override { view.Refresh(); }
  View view;
};

/// The scrolling map of locations when the level map manager runs (LevelMapAssistant::main),
/// else the simple path of level buttons.
std::unique_ptr<ILevelMap> MakeLevelMap();

}  // namespace chipfall
