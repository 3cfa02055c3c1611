// The goal base: a live object that listens to game events and reports complete or failed.
#pragma once

#include <functional>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "board/goal_counter.h"
#include "framework/content.h"
#include "framework/event.h"
#include "framework/item_color.h"
#include "framework/live_content.h"
#include "level/level_goal_info.h"
#include "platform/vec.h"

namespace chipfall {

class ColorMask;
class IBooster;
class LevelDesign;
class SessionInfo;
class ISlotContent;
class Slot;
class LevelDesign;

enum class DeepLevelDirection : int32_t { Down = 0, Up = 1 };

/// Base of the goal kinds.
class ILevelGoal : public ILiveContent {
 public:
  static constexpr const char* postfix = "Goal";

  virtual bool IsComplete() = 0;
  virtual bool IsFailed() = 0;
  /// The event after which the goal refreshes its counters, or none.
  virtual Event<>* GetControlEvent() { return nullptr; }
  virtual void SetInfo(LevelGoalInfo& info, SessionInfo* session) {}
  /// Score of a slot for rocket targeting.
  virtual int GetAssess(Slot* slot) { return 0; }
  virtual void Serialize(pugi::xml_node element) {}
  virtual void Deserialize(pugi::xml_node element, LevelGoalInfo& info) {}
  /// Whether the goal lets a booster be used on its level: asked with no target when the
  /// booster is offered or its button pressed, and with each slot it could be aimed at. Every
  /// goal must agree. A goal that some booster would spoil overrides it.
  virtual bool AcceptsBooster(const IBooster& booster, const Slot* target) { return true; }
  /// The numbers the goal counters show, one per counted quantity.
  virtual std::vector<int> RemainingCounts() { return {}; }
  /// The counters the player sees while the goal plays, one per counted quantity.
  virtual std::vector<GoalCounter> Counters() { return {}; }
  /// The counters of a level's goal entry before the level is played (its start page), asked
  /// of the goal's template. `colors` is the colour permutation the level's session will use.
  virtual std::vector<GoalCounter> PlannedCounters(const LevelDesign& design,
                                                   const LevelGoalInfo& info,
                                                   const ColorMask& colors) const {
    return {};
  }

  /// What the goal kind finds wrong with the level when it is entry `index` of the level's
  /// goals (asked of the goal's template by the level check); empty when it is fine.
  virtual std::vector<std::string> CheckLevel(const LevelDesign& design, size_t index) const {
    return {};
  }

  /// Flight of a collected piece to the goal counters (template setting "collectionEffect",
  /// a strike effect; none: pieces are counted at once).
  TemplateRef collectionEffect;

  void Configure(Config& config) override;
  void Initialize() override;
  void OnKill() override;
  /// Refreshes the counters; stops listening once complete.
  void Control();
  /// Counts a collected piece: at once without a collection effect, else when the piece's
  /// picture, flying from where it stood to the goal counters, arrives there.
  void Collect(const ISlotContent* piece, ItemColor color, std::function<void()> count);
  /// Some collected piece is still flying to its counter. The goal check waits for it, so a
  /// piece collected with the last move still counts.
  static bool FlightsPending();
  /// Where collection flights land: above the middle of the board's top row.
  static float3 CounterPosition();

 protected:
  /// A whole-number setting of a level's goal entry, 0 when it has none; reading it leaves the
  /// entry as it is.
  static int SettingOf(const LevelGoalInfo& info, std::string_view name) {
    const LevelParameter* p = FindParameter(*info.parameters, name);
    return p ? p->Int() : 0;
  }

 private:
  Event<>* control_ = nullptr;
};

/// A goal that moves the window of a deep level.
class IDeepLevelGoal {
 public:
  virtual ~IDeepLevelGoal() = default;
  virtual DeepLevelDirection GetDirection() = 0;
  virtual int ChangeDeepIndex() = 0;
};

}  // namespace chipfall
