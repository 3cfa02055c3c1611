// The pointing hand a dialogue moves over some slots to show a move.
#pragma once

#include <vector>

#include "framework/grid.h"
#include "framework/live_content.h"
#include "platform/scheduler.h"

namespace chipfall {

class DialogueHelper : public ILiveContent {
  CHIPFALL_LIVE_CLASS(DialogueHelper)
 public:
  /// What the hand does at the end of its slot list.
  enum class LoopingMode : int32_t { Loop = 0, PingPong = 1, Circle = 2 };

  std::vector<int2> slots;
  LoopingMode loopingMode = LoopingMode::Loop;
  bool autohide = true;
  /// Board units per second.
  float speed = 2;

  void Configure(Config& config) override;
  void OnKill() override;
  /// Stores the slots and starts the animation (and the auto-hide when set).
  void Show(std::vector<int2> slots);
  /// Invisible, animation stopped, no slots.
  void Hide();
  /// A sequence that hides the hand (for callers that wait on it).
  Routine HideAndWait();

 private:
  Routine Animation();
  Routine MoveTo(float3 target);
  Routine AutoHide(int shownAt);
  TaskId animation_ = 0;
  int shows_ = 0;
};

}  // namespace chipfall
