// The goal base: listening to the goal's control event and refreshing once it fires.
#include "board/level_goal.h"

namespace chipfall {

void ILevelGoal::Initialize() {
  ILiveContent::Initialize();
  // The session bake initialises every goal once more after the registry did: subscribe once.
  Event<>* event = GetControlEvent();
  if (control_ && control_ != event) control_->RemoveOwner(this);
  control_ = event;
  if (control_ && !control_->HasOwner(this)) control_->Add([this] { Control(); }, this);
}

void ILevelGoal::OnKill() {
  if (control_) control_->RemoveOwner(this);
  ILiveContent::OnKill();
}

void ILevelGoal::Control() {
  // The counters read RemainingCounts() when drawn, so there is nothing to push to them here.
  if (control_ && IsComplete()) control_->RemoveOwner(this);
}

}  // namespace chipfall
