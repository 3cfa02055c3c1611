// The time limit of a level: complete once every other goal is, failed when the time runs out.
#pragma once

#include <string>

#include "board/level_goal.h"
#include "platform/routine.h"
#include "presentation/content_sound.h"

namespace chipfall {

class TimerGoal : public ILevelGoal {
  CHIPFALL_LIVE_CLASS(TimerGoal)
 public:
  /// Seconds left.
  int time = 0;
  /// Latched: once the other goals were all complete, it stays complete.
  bool complete = false;
  /// Plays "TickTock" during the last ten seconds.
  ContentSound sound;

  void Configure(Config& config) override;

  /// True (and latched) when no other goal of the current session is incomplete. Other timer
  /// goals are not asked, so two timers cannot ask each other in circles.
  bool IsComplete() override;
  bool IsFailed() override { return !complete && time < 1; }
  /// Reads "timer" and starts the countdown.
  void SetInfo(LevelGoalInfo& info, SessionInfo* session) override;
  void Serialize(pugi::xml_node element) override;
  void Deserialize(pugi::xml_node element, LevelGoalInfo& info) override;
  /// Seconds left, never below 0.
  std::vector<int> RemainingCounts() override;
  /// One clock counter: the time left.
  std::vector<GoalCounter> Counters() override;
  /// The clock with the entry's "timer".
  std::vector<GoalCounter> PlannedCounters(const LevelGoalInfo& info,
                                           const ColorMask& colors) const override;

  /// What the counter shows: "" once complete, else the time left as minutes and seconds.
  std::string CounterText();
  /// "1:05" for 65 seconds; negative values show as "0:00".
  static std::string TimerFormat(int seconds);

 private:
  Routine TimerRoutine();
};

}  // namespace chipfall
