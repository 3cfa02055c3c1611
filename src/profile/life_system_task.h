// The lives: refilling one by one on the trusted clock, unlimited periods, burning, the reminder.
#pragma once

#include <optional>
#include <string>

#include "framework/item_id.h"
#include "profile/current_user.h"
#include "profile/scheduled_task.h"

namespace chipfall {

/// The life system of a profile (unique id "Life"). Lives are the profile's `life` count, the
/// maximum its `lifeslot` count.
class CurrentUser::LifeSystemTask : public ScheduledTask {
 public:
  /// Minutes in which one life refills; the game's settings set it at start-up.
  static inline thread_local int cooldownMinutes = 30;
  static constexpr ItemID lifeID = ItemID::life;
  static constexpr ItemID slotID = ItemID::lifeslot;

  explicit LifeSystemTask(CurrentUser* user);

  /// The profile whose lives these are; cleared when the profile goes away.
  CurrentUser* user;
  /// Time one life takes; set from cooldownMinutes at each start.
  TimeSpan cooldownTime;
  /// When the next life is added (universal trusted time); empty while the lives are full.
  std::optional<DateTime> nextLifeTime;
  /// Until when lives are unlimited (universal trusted time).
  std::optional<DateTime> unlimitedLivesEnd;

  /// Unlimited hours left, or a life in stock.
  bool HasLife();
  bool IsFull() const { return !nextLifeTime.has_value(); }
  /// Hours of unlimited lives left (negative once past); 0 when unknown or none.
  float GetUnlimitedHours() const;
  /// The life timer: "hh:mm:ss"; while the clock is unknown and lives are missing, the text
  /// "ui/lives-offline" (lives refill once the game is online); "..." when nothing refills.
  std::string GetTimer();
  /// Progress 0..1 of the life being refilled.
  float GetLifeProgression();
  /// Brings a next-life time later than `now` plus one refill period back to that (a stored
  /// time from a wrong clock or a tampered profile would stall the lives); true when it did.
  bool CapNextLifeTime(DateTime now);
  /// Unlimited lives for `hours` from now, then a refuel. False (logged, nothing changed) while
  /// the clock is unknown.
  bool SetUnlimitedLives(float hours);
  /// Fills the lives up to the slots and writes the profile.
  void Refuel();
  /// One life less (never below 0) unless lives are unlimited; writes the profile.
  void BurnLife();

  std::optional<NextCall> OnStart(DateTime time) override;
  using ScheduledTask::Update;
  /// The task's only action: the refill with catch-up, the unlimited period's end.
  void Update();
  /// Schedules the "Lives" reminder for the full refill, or cancels it.
  void UpdateNotification();

  void Serialize(pugi::xml_node element) const override;
  void Deserialize(pugi::xml_node element) override;
  JsonMap Serialize() const override;
  void Deserialize(const JsonMap& map) override;

 private:
  void WriteProfile();
  std::function<void()> UpdateAction();
};

}  // namespace chipfall
