// The goal of reaching the level's third-star score.
#include "goals/stars_goal.h"

#include "board/piece_capabilities.h"
#include "board/project.h"
#include "board/session_info.h"
#include "board/slot.h"
#include "board/slot_content.h"
#include "level/level_design.h"

namespace chipfall {

// Judges the level by its third-star score and reports progress as stars still missing. Completion
// is worked out afresh from the session's score on each call, with nothing stored in the goal. The
// counters build on RemainingCounts, so number, text and done mark agree.
bool StarsGoal::IsComplete() {
  auto& session = SessionInfo::current;
  if (!session || !session->_design) return false;
  return session->design().thirdStarScore <= session->GetScore();
}

Event<>* StarsGoal::GetControlEvent() {
  return &Project::onReachedTheStar;
}

std::vector<int> StarsGoal::RemainingCounts() {
  // Completion is asked first, so a reached third-star score gives 0 whatever the star count says.
  // Otherwise one star earned in play leaves 2.
  if (IsComplete()) return {0};
  auto& session = SessionInfo::current;
  if (session && session->isPlaying) return {3 - session->GetStarCount()};
  return {3};
}

std::vector<GoalCounter> StarsGoal::Counters() {
  GoalCounter c;
  c.icon = GoalCounter::Icon::StarsToReach;
  c.count = RemainingCounts().front();
  c.text = std::to_string(c.count);
  c.done = c.count <= 0;
  return {c};
}

std::vector<GoalCounter> StarsGoal::PlannedCounters(const LevelGoalInfo&, const ColorMask&) const {
  GoalCounter c;
  c.icon = GoalCounter::Icon::StarsToReach;
  c.count = 3;
  c.text = "3";
  return {c};
}

int StarsGoal::GetAssess(Slot* slot) {
  if (!slot) return 0;
  int sum = 0;
  // Pieces that are not destroyable add nothing, so an empty slot is worth 0.
  for (ISlotContent* c : slot->Content())
    if (IDestroyable* d = c->destroyable()) sum += d->destroyReward();
  return sum;
}

}  // namespace chipfall
