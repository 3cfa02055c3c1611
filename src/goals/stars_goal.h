// The goal of reaching the level's third-star score.
#pragma once

#include "board/level_goal.h"
#include "board/piece_capabilities.h"
#include "board/slot_content.h"

namespace chipfall {

/// Complete once the session score reaches the third-star threshold; the default goal kind.
class StarsGoal : public ILevelGoal, public IDefault {
  CHIPFALL_LIVE_CLASS(StarsGoal)
 public:
  bool IsComplete() override;
  bool IsFailed() override { return false; }
  Event<>* GetControlEvent() override;
  /// Stars still missing: 0 once complete, 3 − stars while a session plays, 3 otherwise.
  std::vector<int> RemainingCounts() override;
  /// One counter: the stars still to reach.
  std::vector<GoalCounter> Counters() override;
  /// All three stars to reach.
  std::vector<GoalCounter> PlannedCounters(const LevelGoalInfo& info,
                                           const ColorMask& colors) const override;
  /// Sum of the destroy rewards of everything destroyable in the slot.
  int GetAssess(Slot* slot) override;
};

}  // namespace chipfall
