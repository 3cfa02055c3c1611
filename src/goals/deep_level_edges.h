// The two frame edges of a deep level's window, following the window as it moves.
#pragma once

#include "framework/grid.h"
#include "framework/live_content.h"
#include "platform/routine.h"
#include "platform/scheduler.h"

namespace chipfall {

/// The upper and lower edges of the visible window of a deep level, in board units (the
/// board's bottom edge is 0). When the level starts they jump to the window; each time the
/// window moves they glide to it at nine slots per second of unscaled time, so the view can
/// scroll with them.
class DeepLevelEdges : public ILiveContent {
  CHIPFALL_LIVE_CLASS(DeepLevelEdges)
 public:
  static constexpr float kSlotsPerSecond = 9;

  struct Edge {
    float y = 0;
    bool visible = false;
  };
  Edge top;
  Edge bottom;

  void Initialize() override;
  void OnKill() override;

  /// Puts `edge` at row `row` (at once) or moves it toward it by the frame's share; true once
  /// it has arrived.
  static bool MoveEdge(Edge& edge, int row, bool immediate);
  /// The edges of the current session, or none.
  static DeepLevelEdges* Current();
  /// The edges are gliding toward a window that has moved.
  bool gliding() const { return gliding_; }
  /// The live edges of this thread's session (none outside deep levels).
  static inline thread_local DeepLevelEdges* current_ = nullptr;

 private:
  Routine EdgeRoutine();
  void OnLevelEnd();
  TaskId task_ = 0;
  bool gliding_ = false;
};

}  // namespace chipfall
