// The goal of flood levels: every soda chip destroyed raises the water by one row, up to the top.
#pragma once

#include "board/level_goal.h"
#include "framework/content.h"
#include "platform/routine.h"
#include "presentation/content_sound.h"

namespace chipfall {

class ISlotContent;

/// The rows up to the flood line are water: chips under it float up to the line, chips above
/// it fall down to it. The goal is complete when the water reaches the top of the board (of the
/// whole design in a deep level, whose window follows the water upwards).
class FloodGoal : public ILevelGoal, public IDeepLevelGoal {
  CHIPFALL_LIVE_CLASS(FloodGoal)
 public:
  /// The chip whose destruction raises the water (template setting: a life buoy).
  TemplateRef sodaChip;
  /// Flood level in rows, from the bottom.
  int count = 0;
  /// The water surface as drawn, board units from the board's bottom edge; follows `count`.
  float surface = 0;
  /// The row count the surface has arrived at; -1 before the level starts.
  int shownLevel = -1;
  /// The surface is shown (from the level's start).
  bool surfaceVisible = false;
  /// Plays "FloodLevel" whenever the water starts rising.
  ContentSound sound;

  void Configure(Config& config) override;
  void OnKill() override;

  bool IsComplete() override { return count >= TargetCount(); }
  bool IsFailed() override { return false; }
  /// Reads "count", applies the flood gravity and starts the water with the level.
  void SetInfo(LevelGoalInfo& info, SessionInfo* session) override;
  /// 1000 on a soda chip, else the reward of the slot's content.
  int GetAssess(Slot* slot) override;
  /// Writes "count".
  void Serialize(pugi::xml_node element) override;
  void Deserialize(pugi::xml_node element, LevelGoalInfo& info) override;
  /// Rows still to flood.
  std::vector<int> RemainingCounts() override;
  std::vector<GoalCounter> Counters() override;
  /// The soda chip with the rows to flood from the entry's "count".
  std::vector<GoalCounter> PlannedCounters(const LevelDesign& design, const LevelGoalInfo& info,
                                           const ColorMask& colors) const override;

  DeepLevelDirection GetDirection() override { return DeepLevelDirection::Up; }
  /// Keeps the water line in the middle of the window.
  int ChangeDeepIndex() override;

  /// Rows the water must reach: the whole design's height.
  static int TargetCount(const LevelDesign& design);
  int TargetCount() const;
  /// Rows count-1 and count stand still, rows under them float up, rows over them fall down.
  static void ApplyFloodGravity(int count);
  /// Board units per second the surface rises, per unit of slot size.
  static constexpr float kRowsPerSecond = 5;

 private:
  void OnPrepareToDestroy(ISlotContent* piece);
  Routine WaterRoutine();
};

}  // namespace chipfall
