// The goal of bringing a number of ingredients out of the board through its exits.
#pragma once

#include "board/ingredients_goal_base.h"
#include "framework/content.h"

namespace chipfall {

class ISlotContent;

/// Counts the ingredients as they finish leaving the board. "target" is how many must leave,
/// "active" how many may stand on the board at once (both shared by every instance).
class IngredientsGoal : public IngredientsGoalBase {
  CHIPFALL_LIVE_CLASS(IngredientsGoal)
 public:
  /// The ingredient piece the counters show (template setting).
  TemplateRef ingredient;

  void Configure(Config& config) override;
  void OnKill() override;

  bool IsComplete() override { return targetCount < 1; }
  bool IsFailed() override { return false; }
  void SetInfo(LevelGoalInfo& info, SessionInfo* session) override;
  /// 10 when an ingredient stands somewhere above the slot in its column: hitting there lets
  /// it fall towards the exits.
  int GetAssess(Slot* slot) override;
  /// Writes "target" and "active".
  void Serialize(pugi::xml_node element) override;
  void Deserialize(pugi::xml_node element, LevelGoalInfo& info) override;
  /// A second ingredients goal on a level (both would count every ingredient against the
  /// one shared target), and a level without an ingredient exit.
  std::vector<std::string> CheckLevel(const LevelDesign& design, size_t index) const override;
  std::vector<int> RemainingCounts() override;
  /// One counter with the ingredient: how many are still to bring out.
  std::vector<GoalCounter> Counters() override;
  /// The ingredient with the entry's "target".
  std::vector<GoalCounter> PlannedCounters(const LevelDesign& design, const LevelGoalInfo& info,
                                           const ColorMask& colors) const override;

 private:
  void OnDestroyed(ISlotContent* piece);
};

}  // namespace chipfall
