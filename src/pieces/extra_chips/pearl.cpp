// The pearl: a chip of every colour at once, so it joins any match.
#include "pieces/extra_chips/pearl.h"

#include "board/chain_state.h"
#include "board/project.h"
#include "board/slot.h"

namespace chipfall {

void Pearl::OnPress() {
  IChip::OnPress();
  Project::onStackCountChanged.RemoveOwner(this);
  Project::onStackCountChanged.Add([this] { UpdateColor(); }, this);
}

void Pearl::OnKill() {
  Project::onStackCountChanged.RemoveOwner(this);
  IChip::OnKill();
}

void Pearl::UpdateColor() {
  // A pearl unpressed by the same change (a step back) keeps its universal look.
  if (!slot || !slot->isPressed) return;
  if (IChainState* chain = IChainState::OfSession()) UpdateColor(chain->GetStackColor());
}

void Pearl::OnUnpress() {
  IChip::OnUnpress();
  Project::onStackCountChanged.RemoveOwner(this);
  tint = RealColors::Get(ItemColor::Universal);
}

void Pearl::UpdateColor(ItemColor chainColor) {
  tint = RealColors::Get(chainColor);
}

Routine Pearl::Destroying() {
  OnUnpress();
  PlayCue("Destroying");
  while (animator.IsPlaying("Destroying")) co_yield Wait::Frame;
}

}  // namespace chipfall
