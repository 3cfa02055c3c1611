// The goal of collecting a number of chips of each of several colours.
#pragma once

#include <utility>
#include <vector>

#include "board/level_goal.h"
#include "board/slot_content.h"
#include "framework/item_color.h"

namespace chipfall {

class ISlotContent;

/// Counts coloured pieces about to be destroyed against a remaining count per session colour.
class ColorCollectionGoal : public ILevelGoal {
  CHIPFALL_LIVE_CLASS(ColorCollectionGoal)
 public:
  /// Chips still to collect per real colour, in colour-index order (first insertion kept).
  std::vector<std::pair<ItemColor, int>> colorTarget;

  void OnKill() override;

  bool IsComplete() override;
  bool IsFailed() override { return false; }
  /// Reads "count" colour entries, the i-th from "count_i", keyed by the colour index i became.
  void SetInfo(LevelGoalInfo& info, SessionInfo* session) override;
  /// The reward of the slot's current content when its colour still has chips to collect.
  int GetAssess(Slot* slot) override;
  /// Writes attribute "count": the remaining counts joined with ",".
  void Serialize(pugi::xml_node element) override;
  void Deserialize(pugi::xml_node element, LevelGoalInfo& info) override;
  /// Remaining count of each colour in colourTarget order, never below 0.
  std::vector<int> RemainingCounts() override;
  /// One chip counter per colour, in the session's colours.
  std::vector<GoalCounter> Counters() override;
  /// The colours the entry asks for as `colors` turns them into the session's, with their counts
  /// (the counters the goal will start with).
  std::vector<GoalCounter> PlannedCounters(const LevelGoalInfo& info,
                                           const ColorMask& colors) const override;

  /// The remaining count of a colour (0 when the goal does not ask for it).
  int Remaining(ItemColor color) const;

 private:
  void OnPrepareToDestroy(ISlotContent* piece);
  int* Find(ItemColor color);
  /// Chip counters of colour targets.
  static std::vector<GoalCounter> CountersOf(const std::vector<std::pair<ItemColor, int>>& targets);
};

}  // namespace chipfall
