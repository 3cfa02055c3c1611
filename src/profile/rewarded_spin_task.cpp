// The video spin's cool-down: availability, the grant after a video and the timer.
#include "profile/rewarded_spin_task.h"

#include "framework/analytics.h"
#include "platform/class_reset.h"
#include "presentation/item_counter.h"
#include "profile/true_time.h"
#include "profile/user_utils.h"

namespace chipfall {

// Grants a spin after a video and blocks the next while nextReward is set. Get shows the video,
// whose callback runs Grant; Grant stores the deadline and schedules the task on the trusted
// clock. OnStart turns the deadline into the next call, and Update clears it once it has passed.
// That deadline is the only state stored.
RewardedSpinTask::RewardedSpinTask(CurrentUser* u) : user(u) {
  uniqueID = "RewardedSpin";
}

bool RewardedSpinTask::IsAvailable() const {
  return TrueTime::IsKnown() && !nextReward && rewardedVideoReady && rewardedVideoReady();
}

void RewardedSpinTask::Get() {
  if (!IsAvailable() || !showRewardedVideo) return;
  Analytics::Event("Rewarded Ads Spin");
  // The video can outlast the task, for instance when the profile is replaced; the weak pointer
  // then drops the reward instead of touching a dead object.
  std::weak_ptr<ScheduledTask> weak = weak_from_this();
  showRewardedVideo([weak] {
    if (auto self = weak.lock()) static_cast<RewardedSpinTask&>(*self).Grant();
  });
}

void RewardedSpinTask::Grant() {
  // Checked again because the profile or clock may have gone while the video played. Without a
  // clock no deadline can be set, so no spin is given.
  if (!user || !TrueTime::IsKnown()) return;
  // Widening before the addition keeps a narrower count type from overflowing.
  user->SetItem(spinID, int64_t{user->GetItem(spinID)} + 1);
  // Set before the write, so spin and cool-down are stored together. A grant at 10:00 blocks until
  // 14:00.
  nextReward = TrueTime::Now() + delay;
  WriteProfile();
  TrueTime::Schedule(shared_from_this());
  ItemCounter::RefreshAll();
}

std::string RewardedSpinTask::GetTimer() const {
  if (!TrueTime::IsKnown() || !nextReward) return "...";
  return FormatTimer(*nextReward - TrueTime::Now());
}

void RewardedSpinTask::WriteProfile() {
  if (user) UserUtils::WriteProfileOnDevice(*user);
}

std::optional<ScheduledTask::NextCall> RewardedSpinTask::OnStart(DateTime time) {
  if (!nextReward) return std::nullopt;
  std::weak_ptr<ScheduledTask> weak = weak_from_this();
  return NextCall(
      [weak] {
        if (auto self = weak.lock()) static_cast<RewardedSpinTask&>(*self).Update();
      },
      *nextReward);
}

void RewardedSpinTask::Update() {
  // Only the current profile's task may write; one left from a replaced profile just unschedules
  // itself.
  if (user && user == CurrentUser::main.get() && TrueTime::IsKnown() && nextReward &&
      *nextReward <= TrueTime::Now()) {
    nextReward.reset();
    WriteProfile();
    ItemCounter::RefreshAll();
  }
  TrueTime::Unschedule(shared_from_this());
}

void RewardedSpinTask::Serialize(pugi::xml_node element) const {
  WriteTicksAttribute(element, "time",
                      nextReward ? std::optional<int64_t>(nextReward->ticks) : std::nullopt);
}

void RewardedSpinTask::Deserialize(pugi::xml_node element) {
  nextReward = ReadDateAttribute(element, "time");
}

JsonMap RewardedSpinTask::Serialize() const {
  return JsonMap{
      {"time", TicksToJson(nextReward ? std::optional<int64_t>(nextReward->ticks) : std::nullopt)}};
}

void RewardedSpinTask::Deserialize(const JsonMap& map) {
  nextReward = DateFromJson(map, "time");
}

namespace {
// The rewarded-video hooks are wired by each game world and must not reach the next one.
const ClassReset::Registrar kReset{"RewardedSpinTask.video", ResetWhen::NewWorld,
                                   reset_order::kCallbacks, [] {
                                     RewardedSpinTask::rewardedVideoReady = nullptr;
                                     RewardedSpinTask::showRewardedVideo = nullptr;
                                   }};
}  // namespace

}  // namespace chipfall
