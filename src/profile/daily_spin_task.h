// The daily free spin: one spin of the wheel granted every day at a fixed local hour.
#pragma once

#include <optional>
#include <string>

#include "framework/item_id.h"
#include "profile/current_user.h"
#include "profile/scheduled_task.h"

namespace chipfall {

/// Grants one ItemID::spin each day at `eventHour` local trusted time (unique id "DailySpin").
class DailySpinTask : public ScheduledTask {
 public:
  static constexpr ItemID spinID = ItemID::spin;
  /// The reminder comes this long after the free spin is ready.
  static constexpr TimeSpan notificationSpan = TimeSpan(4 * TimeSpan::kTicksPerHour);
  /// Local hour of the free spin.
  static constexpr int eventHour = 8;

  explicit DailySpinTask(CurrentUser* user);

  /// Cleared when the profile goes away.
  CurrentUser* user;
  /// Local trusted time of the next free spin.
  std::optional<DateTime> nextFreeSpin;
  /// The time-zone offset in force when nextFreeSpin was computed.
  std::optional<TimeSpan> zone;

  /// The date of `t` at eventHour:00, a day later while that is before `t`.
  static DateTime GetNextFreeSpin(DateTime t);
  /// Time left to the free spin against the local trusted time, or "...".
  std::string GetTimer() const;

  std::optional<NextCall> OnStart(DateTime time) override;
  using ScheduledTask::Update;
  void Update();
  /// Schedules "DailyBonus" at nextFreeSpin + notificationSpan, or cancels it.
  void UpdateNotification();

  void Serialize(pugi::xml_node element) const override;
  void Deserialize(pugi::xml_node element) override;
  JsonMap Serialize() const override;
  void Deserialize(const JsonMap& map) override;

 private:
  void WriteProfile();
};

}  // namespace chipfall
