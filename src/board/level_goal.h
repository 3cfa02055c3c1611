// The goal base: a live object that listens to game events and reports complete or failed.
#pragma once

#include <pugixml.hpp>
#include <vector>

#include "framework/event.h"
#include "framework/live_content.h"

namespace chipfall {

class SessionInfo;
class Slot;
struct LevelGoalInfo;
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
  /// The numbers the goal counters show, one per counted quantity (for the front end).
  virtual std::vector<int> RemainingCounts() { return {}; }

  void Initialize() override;
  void OnKill() override;
  /// Refreshes the counters; stops listening once complete.
  void Control();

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
