// Lives: start, refill with catch-up, unlimited periods, burning, timer text and the reminder.
#include "profile/life_system_task.h"

#include <algorithm>
#include <cmath>

#include "platform/log.h"
#include "presentation/item_counter.h"
#include "presentation/localization_assistant.h"
#include "profile/true_time.h"
#include "profile/user_utils.h"
#include "services/notifications.h"

namespace chipfall {

namespace {
// How soon Update looks again while no refill or unlimited period is running.
const TimeSpan kOneSecond = TimeSpan::FromSeconds(1);
}

CurrentUser::LifeSystemTask::LifeSystemTask(CurrentUser* u)
    : user(u), cooldownTime(TimeSpan::FromMinutes(cooldownMinutes)) {
  uniqueID = "Life";
}

// Captures the task weakly, so a scheduled call neither prolongs its life nor touches it after it
// is destroyed.
std::function<void()> CurrentUser::LifeSystemTask::UpdateAction() {
  std::weak_ptr<ScheduledTask> weak = weak_from_this();
  return [weak] {
    if (auto self = weak.lock()) static_cast<LifeSystemTask&>(*self).Update();
  };
}

void CurrentUser::LifeSystemTask::WriteProfile() {
  if (user) UserUtils::WriteProfileOnDevice(*user);
}

// With the clock unknown GetUnlimitedHours gives 0, so only the item count decides.
bool CurrentUser::LifeSystemTask::HasLife() {
  return GetUnlimitedHours() > 0 || (user && user->GetItem(lifeID) > 0);
}

// Negative once the period has ended but Update has not yet cleared it, so callers test for more
// than 0.
float CurrentUser::LifeSystemTask::GetUnlimitedHours() const {
  if (!TrueTime::IsKnown() || !unlimitedLivesEnd) return 0;
  return static_cast<float>((*unlimitedLivesEnd - TrueTime::Now()).TotalHours());
}

// The cases run in order: time left of an unlimited period, the offline text when lives are
// missing without a trusted clock, dots when there is nothing to count from, then the time to the
// next life. Otherwise a full refill period is shown.
std::string CurrentUser::LifeSystemTask::GetTimer() {
  if (GetUnlimitedHours() > 0) return FormatTimer(*unlimitedLivesEnd - TrueTime::Now());
  if (!TrueTime::IsKnown() && user && user->GetItem(lifeID) < user->GetItem(slotID))
    return LocalizationAssistant::Text("ui/lives-offline");
  if (!TrueTime::IsKnown() || !nextLifeTime || !user) return "...";
  DateTime now = TrueTime::Now();
  if (user->GetItem(lifeID) < user->GetItem(slotID) && *nextLifeTime > now)
    return FormatTimer(*nextLifeTime - now);
  return FormatTimer(cooldownTime);
}

// Share of the current refill period already passed: with a 30-minute period and 12 minutes left
// it is 1 - 12/30 = 0.6. With full lives, or a life already due, it is 1.
float CurrentUser::LifeSystemTask::GetLifeProgression() {
  if (!TrueTime::IsKnown()) return 0;
  if (!nextLifeTime || !user) return 1;
  DateTime now = TrueTime::Now();
  if (user->GetItem(lifeID) < user->GetItem(slotID) && *nextLifeTime > now) {
    if (cooldownTime.ticks <= 0) return 1;
    return static_cast<float>(std::clamp(1.0 - (*nextLifeTime - now) / cooldownTime, 0.0, 1.0));
  }
  return 1;
}

// Keeps the rule that the next life is at most one refill period away, so a stored time far in the
// future cannot block refills. Returns true when it moved the time, which tells OnStart to save.
bool CurrentUser::LifeSystemTask::CapNextLifeTime(DateTime now) {
  if (!nextLifeTime || *nextLifeTime <= now + cooldownTime) return false;
  Log::Warning("The next life was due at " + nextLifeTime->ToString() +
               ", later than one refill period from now; it is due at " +
               (now + cooldownTime).ToString() + " instead");
  nextLifeTime = now + cooldownTime;
  return true;
}

bool CurrentUser::LifeSystemTask::SetUnlimitedLives(float hours) {
  if (!TrueTime::IsKnown()) {
    Log::Warning("Unlimited lives need the trusted time, which is not known yet");
    return false;
  }
  // Counted from now, so a new period replaces a running one and does not add to it: 1 hour
  // granted with 2 hours left leaves 1 hour.
  unlimitedLivesEnd = TrueTime::Now() + TimeSpan::FromHours(hours);
  Refuel();
  return true;
}

// Raises the count to the number of slots but leaves a surplus alone. The pending refill is
// cleared before Update runs, and the write afterwards is needed because some paths through Update
// return without saving.
void CurrentUser::LifeSystemTask::Refuel() {
  if (!user) return;
  if (user->GetItem(lifeID) < user->GetItem(slotID)) user->SetItem(lifeID, user->GetItem(slotID));
  nextLifeTime.reset();
  Update();
  WriteProfile();
}

// Free while an unlimited period is set and the clock is known; without the clock a life is spent.
// No refill is started here: Update, which looks every second while lives are full, sees the
// missing life and sets nextLifeTime.
void CurrentUser::LifeSystemTask::BurnLife() {
  if (TrueTime::IsKnown() && unlimitedLivesEnd) return;
  if (!user) return;
  int32_t lives = user->GetItem(lifeID);
  if (lives >= 1) {
    user->SetItem(lifeID, lives - 1);
    WriteProfile();
    UpdateNotification();
  }
}

std::optional<ScheduledTask::NextCall> CurrentUser::LifeSystemTask::OnStart(DateTime time) {
  cooldownTime = TimeSpan::FromMinutes(cooldownMinutes);
  if (user && user->GetItem(lifeID) < user->GetItem(slotID)) {
    if (!unlimitedLivesEnd) {
      // A missing time starts a whole period, and one too far ahead has already been cut by
      // CapNextLifeTime. Both change the profile, so both are saved.
      if (!nextLifeTime || CapNextLifeTime(time)) {
        if (!nextLifeTime) nextLifeTime = time + cooldownTime;
        WriteProfile();
      }
      UpdateNotification();
      return NextCall(UpdateAction(), *nextLifeTime);
    }
    // Refills wait while lives are unlimited, so the next call is due when the period ends.
    return NextCall(UpdateAction(), *unlimitedLivesEnd);
  }
  return NextCall(UpdateAction(), TrueTime::Now() + kOneSecond);
}

void CurrentUser::LifeSystemTask::Update() {
  // A task whose profile is gone or no longer current takes itself off the schedule, so it cannot
  // change or save the wrong profile.
  if (!user || user != CurrentUser::main.get()) {
    TrueTime::Unschedule(shared_from_this());
    return;
  }
  // Nothing runs on an unknown clock (a refuel before the time is known lands here).
  if (!TrueTime::IsKnown()) return;
  DateTime now = TrueTime::Now();
  if (unlimitedLivesEnd) {
    // Ending the period leaves the lives alone; the call one second later goes on to the ordinary
    // refill below.
    if (*unlimitedLivesEnd <= now) {
      unlimitedLivesEnd.reset();
      SetNextCall(UpdateAction(), now + kOneSecond);
    } else {
      SetNextCall(UpdateAction(), *unlimitedLivesEnd);
      UpdateNotification();
    }
    WriteProfile();
    return;
  }
  int32_t lives = user->GetItem(lifeID);
  int32_t slots = user->GetItem(slotID);
  if (lives < slots) {
    if (!nextLifeTime) {
      nextLifeTime = now + cooldownTime;
      UpdateNotification();
    } else {
      // The cap comes before the catch-up, so the loop starts from a time at most one period
      // ahead.
      CapNextLifeTime(now);
      int32_t k = 0;
      // Pays out each period missed while the game was not running. With 30-minute periods, 1 life
      // of 5, a life due at 10:00 and the time now 11:10, the due time steps to 10:30, 11:00 and
      // 11:30; that makes 3 lives, 4 in all, with the next at 11:30. Full slots stop the loop
      // early.
      while (*nextLifeTime < now && lives + k < slots) {
        *nextLifeTime += cooldownTime;
        ++k;
      }
      lives += k;
      user->SetItem(lifeID, lives);
      // Once full, the leftover time is dropped, so the next life burned starts a whole period.
      if (lives >= slots) nextLifeTime.reset();
      UpdateNotification();
      ItemCounter::RefreshAll();
    }
    if (nextLifeTime) {
      SetNextCall(UpdateAction(), *nextLifeTime);
      WriteProfile();
    } else {
      SetNextCall(UpdateAction(), now + kOneSecond);
    }
    return;
  }
  // Lives at or above the slots need no refill time; the task only keeps looking for a burned
  // life.
  nextLifeTime.reset();
  SetNextCall(UpdateAction(), now + kOneSecond);
}

void CurrentUser::LifeSystemTask::UpdateNotification() {
  if (!unlimitedLivesEnd && nextLifeTime) {
    if (!user || !TrueTime::IsKnown()) return;
    // Lives still missing after the next one arrives, each taking a period. With 5 slots, 2 lives,
    // 30-minute periods and the next life at 10:00, 2 more are missing and the reminder is due at
    // 11:00.
    int32_t missing = user->GetItem(slotID) - 1 - user->GetItem(lifeID);
    DateTime full = *nextLifeTime + cooldownTime * missing;
    DateTime now = TrueTime::Now();
    if (full < now) return;
    // Rounded up, so the reminder does not come before the last life is due.
    auto delay = static_cast<int64_t>(std::ceil((full - now).TotalSeconds()));
    Notifications::main().Schedule("Lives", delay,
                                   LocalizationAssistant::Text("notifications/lives-title"),
                                   LocalizationAssistant::Text("notifications/lives-message"));
    return;
  }
  // Reached during an unlimited period or when no refill is running, so there is no moment of full
  // lives to announce.
  Notifications::main().Cancel("Lives");
}

void CurrentUser::LifeSystemTask::Serialize(pugi::xml_node element) const {
  WriteTicksAttribute(element, "time",
                      nextLifeTime ? std::optional<int64_t>(nextLifeTime->ticks) : std::nullopt);
  WriteTicksAttribute(
      element, "unlimited",
      unlimitedLivesEnd ? std::optional<int64_t>(unlimitedLivesEnd->ticks) : std::nullopt);
}

void CurrentUser::LifeSystemTask::Deserialize(pugi::xml_node element) {
  nextLifeTime = ReadDateAttribute(element, "time");
  unlimitedLivesEnd = ReadDateAttribute(element, "unlimited");
  // With the clock unknown the cap waits for the start, which has the time.
  if (TrueTime::IsKnown()) CapNextLifeTime(TrueTime::Now());
}

JsonMap CurrentUser::LifeSystemTask::Serialize() const {
  return JsonMap{
      {"time",
       TicksToJson(nextLifeTime ? std::optional<int64_t>(nextLifeTime->ticks) : std::nullopt)},
      {"unlimited", TicksToJson(unlimitedLivesEnd ? std::optional<int64_t>(unlimitedLivesEnd->ticks)
                                                  : std::nullopt)}};
}

void CurrentUser::LifeSystemTask::Deserialize(const JsonMap& map) {
  nextLifeTime = DateFromJson(map, "time");
  unlimitedLivesEnd = DateFromJson(map, "unlimited");
  // Same cap as for the XML form; with the clock unknown it is left to OnStart or Update.
  if (TrueTime::IsKnown()) CapNextLifeTime(TrueTime::Now());
}

}  // namespace chipfall
