// The two frame edges of a deep level's window, following the window as it moves.
#include "goals/deep_level_edges.h"

#include "board/project.h"
#include "board/session_info.h"
#include "platform/class_reset.h"
#include "platform/game_time.h"

namespace chipfall {
namespace {

// Keeps the top and bottom edge positions in step with the session's active area. A level start
// launches EdgeRoutine, which places both edges at once, then waits for the area to change and
// glides them there through MoveEdge; a level end stops it and hides the edges. `current_` points
// at the latest initialized instance and is cleared when that instance is killed or a new world
// resets it.
float SlotOffset() {
  return Project::main ? Project::main->slot_offset : 0.7f;
}

const ClassReset::Registrar kReset{"DeepLevelEdges.current", ResetWhen::NewWorld,
                                   reset_order::kLiveObjects,
                                   [] { DeepLevelEdges::current_ = nullptr; }};

}  // namespace

void DeepLevelEdges::Initialize() {
  ILiveContent::Initialize();
  current_ = this;
  Project::onLevelStart.RemoveOwner(this);
  Project::onLevelEnd.RemoveOwner(this);
  Project::onLevelStart.Add(
      [this] {
        // A routine left over from an earlier start would go on moving the same edges.
        if (task_) Scheduler::Stop(task_);
        task_ = StartRoutine(EdgeRoutine());
      },
      this);
  Project::onLevelEnd.Add([this] { OnLevelEnd(); }, this);
}

void DeepLevelEdges::OnKill() {
  if (current_ == this) current_ = nullptr;
  Project::onLevelStart.RemoveOwner(this);
  Project::onLevelEnd.RemoveOwner(this);
  ILiveContent::OnKill();
}

DeepLevelEdges* DeepLevelEdges::Current() {
  return current_;
}

bool DeepLevelEdges::MoveEdge(Edge& edge, int row, bool immediate) {
  float aim = row * SlotOffset();
  if (immediate) {
    edge.y = aim;
  } else {
    // With a slot size of 0.7 the speed is 6.3 units a second, so a frame of 0.02 s moves 0.126.
    float step = kSlotsPerSecond * SlotOffset() * GameTime::unscaledDeltaTime();
    float d = aim - edge.y;
    edge.y = (d > step) ? edge.y + step : (d < -step) ? edge.y - step : aim;
  }
  float d = edge.y - aim;
  return d * d < 1e-10f;
}

Routine DeepLevelEdges::EdgeRoutine() {
  auto window = [] { return SessionInfo::current ? SessionInfo::current->activeArea() : area(); };
  area shown = window();
  top.visible = bottom.visible = true;
  // Row r begins at r slots, so the upper edge of the last visible row is one row further up.
  MoveEdge(top, shown.up() + 1, true);
  MoveEdge(bottom, shown.down(), true);
  for (;;) {
    co_yield Wait::Until{[&shown, window] { return !(window() == shown); }};
    gliding_ = true;
    for (;;) {
      // A window that moves again meanwhile is followed at once.
      shown = window();
      bool topThere = MoveEdge(top, shown.up() + 1, false);
      bool bottomThere = MoveEdge(bottom, shown.down(), false);
      if (topThere && bottomThere) break;
      co_yield Wait::Frame;
    }
    gliding_ = false;
  }
}

void DeepLevelEdges::OnLevelEnd() {
  if (task_) Scheduler::Stop(task_);
  task_ = 0;
  // The stopped routine can no longer clear this itself.
  gliding_ = false;
  top.visible = bottom.visible = false;
}

}  // namespace chipfall
