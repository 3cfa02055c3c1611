// The daily free spin: its local-time schedule, time-zone shifts, the grant and the reminder.
#include "profile/daily_spin_task.h"

#include <cmath>

#include "presentation/item_counter.h"
#include "presentation/localization_assistant.h"
#include "profile/true_time.h"
#include "profile/user_utils.h"
#include "services/notifications.h"

namespace chipfall {

namespace {
std::optional<int64_t> Ticks(const std::optional<DateTime>& t) {
  return t ? std::optional<int64_t>(t->ticks) : std::nullopt;
}
std::optional<int64_t> Ticks(const std::optional<TimeSpan>& t) {
  return t ? std::optional<int64_t>(t->ticks) : std::nullopt;
}
}  // namespace

DailySpinTask::DailySpinTask(CurrentUser* u) : user(u) {
  uniqueID = "DailySpin";
}

// The comparison is strict, so a time of exactly 08:00:00 is returned unchanged. 07:30 gives 08:00
// the same day, and 08:00:01 gives 08:00 the next day.
DateTime DailySpinTask::GetNextFreeSpin(DateTime t) {
  DateTime next = t.Date() + TimeSpan(eventHour * TimeSpan::kTicksPerHour);
  while (next < t) next += TimeSpan(TimeSpan::kTicksPerDay);
  return next;
}

std::string DailySpinTask::GetTimer() const {
  if (!TrueTime::IsKnown() || !nextFreeSpin) return "...";
  return FormatTimer(*nextFreeSpin - TrueTime::NowLocal());
}

void DailySpinTask::WriteProfile() {
  if (user) UserUtils::WriteProfileOnDevice(*user);
}

std::optional<ScheduledTask::NextCall> DailySpinTask::OnStart(DateTime time) {
  TimeSpan current = TrueTime::Zone();
  // A local time without its offset cannot be placed on the universal time line, so the stored
  // spin time is dropped and computed afresh below.
  if (!zone) {
    zone = current;
    nextFreeSpin.reset();
  } else if (nextFreeSpin && current != *zone) {
    // Subtracting the old offset and adding the new one keeps the same universal moment. A spin
    // due at 08:00 with an offset of +2 h becomes 01:00 at -5 h, so changing zones neither hastens
    // nor delays it.
    nextFreeSpin = *nextFreeSpin - *zone + current;
    zone = current;
    WriteProfile();
    UpdateNotification();
  }
  if (!nextFreeSpin) {
    nextFreeSpin = GetNextFreeSpin(TrueTime::NowLocal());
    WriteProfile();
    UpdateNotification();
  }
  // The callback holds a weak pointer, so a pending call does not keep the task alive and does
  // nothing once the task is gone.
  std::weak_ptr<ScheduledTask> weak = weak_from_this();
  return NextCall([weak] {
    if (auto self = weak.lock()) static_cast<DailySpinTask&>(*self).Update();
  });
}

void DailySpinTask::Update() {
  // A task of a profile that is no longer current must not grant spins to it or write it.
  if (!user || user != CurrentUser::main.get()) {
    TrueTime::Unschedule(shared_from_this());
    return;
  }
  if (!TrueTime::IsKnown()) return;
  DateTime now = TrueTime::NowLocal();
  if (!nextFreeSpin) nextFreeSpin = GetNextFreeSpin(now);
  // An overdue spin is granted once however many days were missed. Due Monday 08:00 and noticed
  // Thursday 10:00, it gives one spin and moves on to Friday 08:00.
  if (*nextFreeSpin <= now) {
    // Widened before the addition, so a count at INT32_MAX does not overflow here; SetItem does
    // the clamping.
    user->SetItem(spinID, int64_t{user->GetItem(spinID)} + 1);
    zone = TrueTime::Zone();
    DateTime next = GetNextFreeSpin(now);
    // Grants stay at least 12 hours apart. One made at 23:00 would be followed by 08:00 nine hours
    // later, so it moves to the day after, 33 hours away. A grant at exactly 08:00:00 also needs
    // this, because GetNextFreeSpin then returns `now` itself.
    if (next - now < TimeSpan(TimeSpan::kTicksPerDay / 2)) next += TimeSpan(TimeSpan::kTicksPerDay);
    nextFreeSpin = next;
    // SetItem does not save, so this one write stores the new count together with the next spin
    // time.
    WriteProfile();
    ItemCounter::RefreshAll();
  }
  std::weak_ptr<ScheduledTask> weak = weak_from_this();
  // Set again on each pass that reaches here, granted or not, with the delay left until
  // nextFreeSpin.
  SetNextCall(
      [weak] {
        if (auto self = weak.lock()) static_cast<DailySpinTask&>(*self).Update();
      },
      *nextFreeSpin - now);
  UpdateNotification();
}

void DailySpinTask::UpdateNotification() {
  if (!nextFreeSpin) {
    Notifications::main().Cancel("DailyBonus");
    return;
  }
  if (!TrueTime::IsKnown()) return;
  TimeSpan delay = *nextFreeSpin + notificationSpan - TrueTime::NowLocal();
  // Rounded up to whole seconds so that the reminder is not early. A spin due in 30 minutes gives
  // 4.5 hours, or 16200 seconds.
  Notifications::main().Schedule("DailyBonus",
                                 static_cast<int64_t>(std::ceil(delay.TotalSeconds())),
                                 LocalizationAssistant::Text("notifications/daily-title"),
                                 LocalizationAssistant::Text("notifications/daily-message"));
}

void DailySpinTask::Serialize(pugi::xml_node element) const {
  WriteTicksAttribute(element, "time", Ticks(nextFreeSpin));
  WriteTicksAttribute(element, "zone", Ticks(zone));
}

void DailySpinTask::Deserialize(pugi::xml_node element) {
  nextFreeSpin = ReadDateAttribute(element, "time");
  // A missing zone stays empty, which makes OnStart discard the time read above.
  auto z = ReadTicksAttribute(element, "zone");
  zone = z ? std::optional<TimeSpan>(TimeSpan(*z)) : std::nullopt;
}

JsonMap DailySpinTask::Serialize() const {
  return JsonMap{{"time", TicksToJson(Ticks(nextFreeSpin))}, {"zone", TicksToJson(Ticks(zone))}};
}

void DailySpinTask::Deserialize(const JsonMap& map) {
  nextFreeSpin = DateFromJson(map, "time");
  auto z = TicksFromJson(map, "zone");
  zone = z ? std::optional<TimeSpan>(TimeSpan(*z)) : std::nullopt;
}

}  // namespace chipfall
