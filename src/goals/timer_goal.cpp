// The time limit of a level: complete once every other goal is, failed when the time runs out.
#include "goals/timer_goal.h"

#include <algorithm>
#include <cstdio>

#include "board/level_rule.h"
#include "board/session_info.h"
#include "level/level_goal_info.h"

namespace chipfall {

// Runs a level's clock and decides whether the time goal is met or lost. SetInfo loads the seconds
// and starts a routine that counts them down while the session plays. Each round asks the other
// goals whether they are complete; once they are, the result is latched and the clock stops. When
// time runs out first, the routine moves the level rule on to its target check.
void TimerGoal::Configure(Config& c) {
  ILevelGoal::Configure(c);
  sound.Configure(c);
}

std::string TimerGoal::TimerFormat(int seconds) {
  seconds = std::max(0, seconds);
  char text[32];
  // Minutes are not split into hours: 3600 seconds read "60:00".
  std::snprintf(text, sizeof text, "%d:%02d", seconds / 60, seconds % 60);
  return text;
}

bool TimerGoal::IsComplete() {
  if (complete) return true;
  auto& session = SessionInfo::current;
  if (!session) return false;
  const auto& goals = session->GetGoals();
  // A goal of another session (a stale current one) must not latch this one.
  if (std::find(goals.begin(), goals.end(), this) == goals.end()) return false;
  for (ILevelGoal* g : goals) {
    // Skipping every timer also means that a session with nothing but timer goals counts as
    // complete at once.
    if (g == this || dynamic_cast<TimerGoal*>(g)) continue;
    if (!g->IsComplete()) return false;
  }
  complete = true;
  return true;
}

void TimerGoal::SetInfo(LevelGoalInfo& info, SessionInfo* session) {
  // The time has to be set before the routine starts, since IsFailed() is true while it is below
  // 1.
  time = info["timer"].Int();
  StartRoutine(TimerRoutine());
}

Routine TimerGoal::TimerRoutine() {
  co_yield Wait::Seconds{1};
  while (!IsFailed() && !IsComplete()) {
    auto& session = SessionInfo::current;
    // Outside play the loop keeps waking each second but takes no time off.
    if (session && session->isPlaying) {
      --time;
      // The test comes after the decrement, so the sound first plays as the clock reaches 10.
      if (time < 11) sound.Play("TickTock");
      Control();
    }
    co_yield Wait::Seconds{1};
  }
  // The goals are asked once more after the loop. If the last one was completed just as the time
  // ran out, this latches completion, which also turns IsFailed() false, so the level is not lost.
  if (IsComplete()) {
    Control();
    co_return;
  }
  // Time is up: let the rule find the failed goal at its next target check.
  time = 0;
  Ref<LevelRule> rule = SessionInfo::current ? SessionInfo::current->rule : Ref<LevelRule>();
  while (LevelRule* r = rule.get()) {
    if (r->killed()) co_return;
    // The mode is changed only while the rule waits. In any other mode the routine tries again
    // next frame, and it ends if the rule is killed or gone.
    if (r->GetMode() == PlayingMode::Wait) {
      r->SetMode(PlayingMode::TargetChecking);
      co_return;
    }
    co_yield Wait::Frame;
  }
}

std::vector<int> TimerGoal::RemainingCounts() {
  return {std::max(0, time)};
}

std::vector<GoalCounter> TimerGoal::Counters() {
  GoalCounter c;
  c.icon = GoalCounter::Icon::Timer;
  c.count = RemainingCounts().front();
  c.text = TimerFormat(c.count);
  // Reads the latch and not IsComplete(), so drawing the counter cannot itself complete the goal.
  c.done = complete;
  return {c};
}

std::vector<GoalCounter> TimerGoal::PlannedCounters(const LevelGoalInfo& info,
                                                    const ColorMask&) const {
  GoalCounter c;
  c.icon = GoalCounter::Icon::Timer;
  c.count = SettingOf(info, "timer");
  c.text = TimerFormat(c.count);
  return {c};
}

std::string TimerGoal::CounterText() {
  return IsComplete() ? std::string() : TimerFormat(time);
}

void TimerGoal::Serialize(pugi::xml_node element) {
  // Saves the seconds left, which Deserialize returns to the entry that SetInfo reads.
  element.append_attribute("timer").set_value(time);
}

void TimerGoal::Deserialize(pugi::xml_node element, LevelGoalInfo& info) {
  info["timer"].SetInt(element.attribute("timer").as_int());
}

}  // namespace chipfall
