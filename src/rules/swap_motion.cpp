// The animation of a swap: two chips trading places along opposite arcs, or one pulled onto the
// other, with a guard for chips or slots that go while they move.
#include "rules/swap_motion.h"

#include <cmath>

#include "framework/easing.h"
#include "platform/game_time.h"

namespace chipfall {

namespace {
/// Height of the arcs at an eased progress, board units.
float Arc(float eased) {
  return std::sin(eased * 3.14f) * 0.2f;
}
}  // namespace

SwapMotion::SwapMotion(Slot* a, Slot* b, float duration)
    : chipA(a->chip()),
      chipB(b->chip()),
      slotA(a),
      slotB(b),
      posA(a->worldPosition()),
      posB(b->worldPosition()),
      duration_(duration),
      across_(a->position.x == b->position.x ? float3{1, 0, 0} : float3{0, 1, 0}) {}

bool SwapMotion::Gone() const {
  return !chipA.alive() || !chipB.alive() || !slotA.alive() || !slotB.alive();
}

Routine SwapMotion::Animate(bool forward, std::function<void(float eased)> place) {
  while (forward ? progress_ < duration_ : progress_ > 0) {
    if (Gone()) co_return;
    place(EasingFunctions::easeInOutQuad(progress_ / duration_));
    if (forward)
      progress_ += GameTime::deltaTime();
    else
      progress_ -= GameTime::deltaTime();
    co_yield Wait::Frame;
  }
}

Routine SwapMotion::Merge() {
  return Animate(
      true, [this](float e) { chipA->SetWorldPosition(float3::LerpUnclamped(posA, posB, e)); });
}

Routine SwapMotion::Exchange() {
  return Animate(true, [this](float e) {
    float arc = Arc(e);
    chipA->SetWorldPosition(float3::LerpUnclamped(posA, posB, e) + across_ * arc);
    chipB->SetWorldPosition(float3::LerpUnclamped(posB, posA, e) - across_ * arc);
  });
}

Routine SwapMotion::Undo() {
  return Animate(false, [this](float e) {
    float arc = Arc(e);
    chipA->SetWorldPosition(float3::LerpUnclamped(posA, posB, e) - across_ * arc);
    chipB->SetWorldPosition(float3::LerpUnclamped(posB, posA, e) + across_ * arc);
  });
}

void SwapMotion::Land() {
  chipA->SetWorldPosition(posB);
  chipB->SetWorldPosition(posA);
  slotA->SetChip(chipB.get());
  slotB->SetChip(chipA.get());
}

void SwapMotion::Restore() {
  slotB->SetChip(chipB.get());
  slotA->SetChip(chipA.get());
}

}  // namespace chipfall
