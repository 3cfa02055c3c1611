// The goal of collecting a number of pieces of one kind (or clearing every one of them).
#pragma once

#include "board/level_goal.h"
#include "board/slot_content.h"
#include "framework/content.h"

namespace chipfall {

class ISlotContent;

/// Counts the pieces made from `target` as they are about to be destroyed. Deep levels of this
/// goal are played downwards, the window following the highest remaining target.
class CollectionGoal : public ILevelGoal, public IDeepLevelGoal {
  CHIPFALL_LIVE_CLASS(CollectionGoal)
 public:
  /// Template of the piece to collect.
  TemplateRef target;
  /// Complete when no target piece is left on the board, whatever "count" says.
  bool toDestroyAllTargets = false;
  /// Pieces still to collect (not used with toDestroyAllTargets).
  int count = 0;

  void Configure(Config& config) override;
  void OnKill() override;

  bool IsComplete() override;
  bool IsFailed() override { return false; }
  void SetInfo(LevelGoalInfo& info, SessionInfo* session) override;
  /// 10 per target piece in the slot plus the reward of the slot's current content.
  int GetAssess(Slot* slot) override;
  /// Writes attribute "count" (only when counting).
  void Serialize(pugi::xml_node element) override;
  void Deserialize(pugi::xml_node element, LevelGoalInfo& info) override;
  /// Pieces still to collect (live targets left with toDestroyAllTargets), never below 0.
  std::vector<int> RemainingCounts() override;
  /// One counter with the target piece.
  std::vector<GoalCounter> Counters() override;
  /// The target piece with the entry's "count", or "all" when every one is to go.
  std::vector<GoalCounter> PlannedCounters(const LevelGoalInfo& info,
                                           const ColorMask& colors) const override;

  DeepLevelDirection GetDirection() override { return DeepLevelDirection::Down; }
  int ChangeDeepIndex() override;

  /// The piece was made from the target template.
  bool IsTarget(const ISlotContent* piece) const;
  /// Live target pieces that are not already being destroyed.
  int LiveTargetCount() const;

 private:
  void OnPrepareToDestroy(ISlotContent* piece);
};

}  // namespace chipfall
