// The wheel screen's behaviour: the spin press, the spin animation on unscaled time landing on
// the drawn sector, the reward's fly-out and the video-spin button.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "meta/spin_wheel_assistant.h"
#include "platform/routine.h"
#include "framework/singleton.h"

namespace chipfall {

/// What the wheel page shows; the front end reads it and draws. All timing is unscaled time, so
/// the wheel turns while the game is paused. One lives with the scene (`SpinWheel::main`).
class SpinWheel : public SingletonAssistant<SpinWheel> {
 public:
  static constexpr float spinningMaxVelocity = 500;  ///< degrees per second
  static constexpr float soundRate = 20;
  /// Degrees of one sector.
  static constexpr float kSector = 360.0f / SpinWheelAssistant::itemCount;

  struct FlyingIcon {
    std::string icon;
    ItemID item = ItemID::coin;
    /// Unscaled time at which it left the sector.
    double startedAt = 0;
    /// Drawing order (the first icon on top).
    int order = 0;
  };

  SpinWheel();
  ~SpinWheel() override;

  /// A spin is running.
  bool spinnig = false;
  /// The wheel's rotation, degrees (negative turns clockwise).
  float angle = 0;
  float velocity = 0;
  /// Scale of the spin button (pressed down below 1).
  float buttonScale = 1;
  /// Unscaled time of the last tick sound.
  double lastTime = 0;
  /// The reward of the last spin, while it is being shown.
  std::optional<SpinWheelAssistant::Reward> reward;
  /// Unscaled time at which the sector's reward animation started (none: not playing).
  std::optional<double> rewardShownAt;
  /// Icons flying to the inventory, oldest first.
  std::vector<FlyingIcon> flying;
  /// Unscaled time of the last not-enough-spins animation.
  std::optional<double> notEnoughAt;
  /// The video-spin button is shown (else its countdown) and whether it takes presses.
  bool rewardedVisible = false;
  bool rewardedEnabled = false;
  std::string rewardedTimer = "...";

  /// Opening the screen: a random start angle and a fresh video-spin state; listens to counter
  /// refreshes while open.
  void Open();
  void Close();
  /// The spin button.
  void Spin();
  /// The video-spin button: shows a rewarded video that grants a spin.
  void WatchVideo();
  void RewardedRefresh();

  /// Icons a reward of `count` flies: the count, at most 5 above 5, 10 above 100.
  static int FlyCount(int count);

 private:
  Routine SpinSequence();
  Routine ButtonTo(float target, float speed);
  Routine FlyOut(SpinWheelAssistant::Reward reward);
  void TurnBy(float degrees);
  void Tick();
};

}  // namespace chipfall
