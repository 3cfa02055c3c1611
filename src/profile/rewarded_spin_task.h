// The video spin: one spin for watching a rewarded video, at most once per four hours.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "framework/item_id.h"
#include "profile/current_user.h"
#include "profile/scheduled_task.h"

namespace chipfall {

/// The cool-down of the video spin (unique id "RewardedSpin").
class RewardedSpinTask : public ScheduledTask {
 public:
  static constexpr ItemID spinID = ItemID::spin;
  static constexpr TimeSpan delay = TimeSpan(4 * TimeSpan::kTicksPerHour);

  /// Whether a rewarded video is ready (set by the advertising service; none: never ready).
  static inline thread_local std::function<bool()> rewardedVideoReady;
  /// Shows a rewarded video and calls the argument when it grants its reward (set by the
  /// advertising service).
  static inline thread_local std::function<void(std::function<void()> onReward)> showRewardedVideo;

  explicit RewardedSpinTask(CurrentUser* user);

  /// Cleared when the profile goes away.
  CurrentUser* user;
  /// From when a video spin may be taken again (universal trusted time); none: available.
  std::optional<DateTime> nextReward;

  /// The clock is known, no cool-down is pending and a video is ready.
  bool IsAvailable() const;
  /// When available: records "Rewarded Ads Spin" and shows a video that grants on reward.
  void Get();
  /// The reward: one spin, then the cool-down starts.
  void Grant();
  /// Time left of the cool-down, or "...".
  std::string GetTimer() const;

  std::optional<NextCall> OnStart(DateTime time) override;
  using ScheduledTask::Update;
  void Update();

  void Serialize(pugi::xml_node element) const override;
  void Deserialize(pugi::xml_node element) override;
  JsonMap Serialize() const override;
  void Deserialize(const JsonMap& map) override;

 private:
  void WriteProfile();
};

}  // namespace chipfall
