// Board effects: short-lived visuals that play themselves and remove themselves when complete,
// and the strikes that fly to a slot and act on arrival.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "framework/content.h"
#include "framework/grid.h"
#include "framework/item_color.h"
#include "framework/live_content.h"
#include "framework/ranges.h"
#include "platform/vec.h"
#include "presentation/content_animator.h"
#include "presentation/content_sound.h"

namespace chipfall {

class ISlotContent;

/// Base of every effect. An effect plays itself on its first frame when its owner has not
/// played it; a second Play changes nothing.
class IEffect : public ILiveContent {
 public:
  /// Remove the effect once it is complete.
  bool killAfterLifetime = true;
  ContentAnimator animator;
  ContentSound sound;
  /// Set by the first Play.
  bool isStarted = false;
  /// A piece template whose picture the effect carries (collection icons, planted bombs).
  std::string icon;
  /// Colour of the icon; Unknown keeps the piece's own.
  ItemColor iconColor = ItemColor::Unknown;
  /// Directions of the rays a line explosion shows, in the order given.
  std::vector<Side> sides;

  void Configure(Config& config) override;
  void Initialize() override;
  void OnKill() override;
  virtual bool IsComplete() = 0;
  virtual void Launch() = 0;

  /// Shows and starts the effect (once); puts it under the board's root when it has no parent.
  void Play();
  /// Recolours the effect's tinted parts.
  void Repaint(ItemColor color);
  /// Shows the picture of a piece template on the effect.
  void SetItem(const ISlotContent* piece, ItemColor color);
  /// Removes the effect once IsComplete holds (tested once a frame).
  Routine KillTimer();

 protected:
  /// Play starts no kill timer: the effect removes itself at the end of its own sequence.
  bool selfKilling_ = false;
};

/// An effect that flies to a target and acts on arrival, holding the board's gravity while it
/// flies when `gravityLocker` is set. A flight always ends exactly on its target.
class StrikeEffect : public IEffect {
 public:
  bool isComplete = false;
  /// Called on arrival; owners add their actions.
  std::vector<std::function<void()>> onReach;
  /// Run on arrival and waited for (after onReach).
  std::function<Routine()> onReachCoroutine;
  /// While flying (and acting on arrival) the effect is a gravity locker.
  bool gravityLocker = true;
  /// Followed every frame while it exists; the last known position is kept when it goes.
  Ref<SceneObject> target;
  float3 targetPosition;
  float3 startPosition;

  void Configure(Config& config) override;
  bool IsComplete() override { return isComplete; }
  void Launch() override;
  void SetTarget(SceneObject* object);
  void SetTarget(const float3& position);
  /// Arrived at the target (the arrival actions may still run).
  bool arrived() const { return arrived_; }

  /// Steps after arrival (a trail fading, …).
  virtual Routine Death();
  /// The flight model: the next position on the way to `target`; the base arrives at once.
  virtual float3 GetNewPosition(const float3& target);

  /// Reads a "(min,max)" range setting; a malformed text or a negative end fails the setting.
  static void RangeValue(Config& config, std::string_view name, FloatRange& range);

 private:
  Routine Flight();
  bool arrived_ = false;
};

}  // namespace chipfall
