// Camera moves onto and off the board.
#include "presentation/game_camera.h"

#include <algorithm>

#include "platform/game_time.h"

namespace chipfall {

// Movement changes only an offset above the target, so the target can be moved in mid-slide and
// the position follows. ShowField schedules MoveTo as a task of its own, while HideField hands the
// same routine to its caller to run. The camera starts at the hidden offset.
GameCamera::GameCamera() {
  name = "GameCamera";
  offset_ = hiddenDistance;
  Place();
}

GameCamera::~GameCamera() {
  Scheduler::Stop(showTask_);
}

void GameCamera::SetPosition(float y, float s) {
  target = y;
  size = s;
  Place();
}

Routine GameCamera::MoveTo(float goal, float speed) {
  GameCamera* self = this;
  while (offset_ != goal) {
    if (speed <= 0) {
      offset_ = goal;
      Place();
      break;
    }
    co_yield Wait::Frame;
    if (main != self) co_return;  // the camera went away with its scene
    float step = speed * GameTime::deltaTime();
    // Clamping lands exactly on the goal, which the loop's exact comparison needs: from 0.3 with a
    // step of 0.5 towards 0, the result is 0, not -0.2.
    offset_ = goal > offset_ ? std::min(goal, offset_ + step) : std::max(goal, offset_ - step);
    Place();
  }
}

void GameCamera::ShowField(float speed) {
  Scheduler::Stop(showTask_);
  offset_ = hiddenDistance;
  Place();
  showTask_ = Scheduler::Start(MoveTo(0, speed), this);
}

bool GameCamera::IsShowing() const {
  return showTask_ != 0 && Scheduler::IsRunning(showTask_);
}

Routine GameCamera::WaitShowing() const {
  const GameCamera* self = this;
  // The comparison with main comes first so that IsShowing() is not called on a camera that is
  // gone.
  co_yield Wait::While{[self] { return main == self && self->IsShowing(); }};
}

Routine GameCamera::HideField() {
  // Runs as soon as HideField is called, before the returned routine is first resumed, so two
  // moves do not pull at the offset.
  Scheduler::Stop(showTask_);
  showTask_ = 0;
  return MoveTo(hiddenDistance, hideSpeed);
}

}  // namespace chipfall
