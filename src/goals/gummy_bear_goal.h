// The goal of freeing every gummy bear buried under the dirt of the board.
#pragma once

#include "board/buried_pieces.h"
#include "board/level_goal.h"

namespace chipfall {

class GummyBearGoal : public ILevelGoal, public IBuriedPieceGoal {
  CHIPFALL_LIVE_CLASS(GummyBearGoal)
 public:
  /// Complete once no gummy bear is left on the board.
  bool IsComplete() override { return LiveBears() == 0; }
  bool IsFailed() override { return false; }
  /// 100 for a slot that holds dirt: cleaning it digs the bears out.
  int GetAssess(Slot* slot) override;
  std::vector<int> RemainingCounts() override { return {LiveBears()}; }
  std::vector<GoalCounter> Counters() override;
  /// As many bears as the level buries in its big objects.
  std::vector<GoalCounter> PlannedCounters(const LevelDesign& design, const LevelGoalInfo& info,
                                           const ColorMask& colors) const override;
  /// A freed bear reached the goal: the counters show one bear less.
  void CollectionEffect(ISlotContent* piece) override;
  /// Gummy bears still on the board (freed ones count until their destroying has ended).
  static int LiveBears();
};

}  // namespace chipfall
