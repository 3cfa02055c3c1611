// Board effects: short-lived visuals that play themselves and remove themselves when complete,
// and the strikes that fly to a slot and act on arrival.
#include "board/effect.h"

#include "board/field_assistant.h"
#include "board/gravity_lockers.h"
#include "board/slot_content.h"
#include "framework/config.h"
#include "framework/format_error.h"

namespace chipfall {
namespace {

// A flight counts as arrived within this distance (board units) and is then put on its target.
constexpr float arrivalDistance = 1e-4f;

Routine PlayOnFirstFrame(IEffect* effect) {
  co_yield Wait::Frame;
  effect->Play();
}

}  // namespace

// ---- IEffect

void IEffect::Configure(Config& c) {
  c.Value("killAfterLifetime", killAfterLifetime);
  animator.Configure(c);
  sound.Configure(c);
}

void IEffect::Initialize() {
  StartRoutine(PlayOnFirstFrame(this));
}

void IEffect::OnKill() {
  // A killed effect never holds the board.
  GravityLockers::Remove(this);
}

void IEffect::Play() {
  if (isStarted) return;
  enabled = true;
  isStarted = true;
  if (!parent() && FieldAssistant::main && FieldAssistant::main->sceneFolder)
    SetParent(FieldAssistant::main->sceneFolder, true);
  Launch();
  if (killAfterLifetime && !selfKilling_) StartRoutine(KillTimer());
}

void IEffect::Repaint(ItemColor color) {
  if (ItemColorUtils::IsPhysicalColor(color)) tint = RealColors::Get(color);
}

void IEffect::SetItem(const ISlotContent* piece, ItemColor color) {
  if (!piece) return;
  icon = piece->name;
  iconColor = color;
}

Routine IEffect::KillTimer() {
  while (!IsComplete()) co_yield Wait::Frame;
  Kill();
}

// ---- StrikeEffect

void StrikeEffect::Configure(Config& c) {
  IEffect::Configure(c);
  c.Value("gravityLocker", gravityLocker);
}

void StrikeEffect::RangeValue(Config& c, std::string_view name, FloatRange& range) {
  if (!c.Has(name)) return;
  std::string text;
  c.Value(name, text);
  try {
    range = FloatRange::Parse(text);
  } catch (const FormatError&) {
    c.Fail("setting \"" + std::string(name) + "\": \"" + text +
           "\" is not a range of two non-negative numbers such as (2,3)");
  }
}

void StrikeEffect::SetTarget(SceneObject* object) {
  target = Ref<SceneObject>(object);
  if (object) targetPosition = object->worldPosition();
}

void StrikeEffect::SetTarget(const float3& position) {
  target = Ref<SceneObject>();
  targetPosition = position;
}

void StrikeEffect::Launch() {
  // The flight removes the effect at its end; no separate timer tests it every frame.
  selfKilling_ = true;
  StartRoutine(Flight());
}

Routine StrikeEffect::Death() {
  co_return;
}

float3 StrikeEffect::GetNewPosition(const float3& to) {
  return to;
}

Routine StrikeEffect::Flight() {
  if (gravityLocker) GravityLockers::Add(this);
  animator.Play("OnAwake");
  sound.Play("OnAwake");
  startPosition = worldPosition();
  for (;;) {
    if (SceneObject* t = target.get(); t && !t->destroyed()) targetPosition = t->worldPosition();
    float3 next = GetNewPosition(targetPosition);
    if ((next - targetPosition).sqrMagnitude() <= arrivalDistance * arrivalDistance) {
      SetWorldPosition(targetPosition);
      break;
    }
    SetWorldPosition(next);
    co_yield Wait::Frame;
  }
  arrived_ = true;
  animator.Play("OnDeath");
  sound.Play("OnDeath");
  for (auto& action : onReach)
    if (action) action();
  if (onReachCoroutine) co_yield onReachCoroutine();
  GravityLockers::Remove(this);
  co_yield Death();
  while (animator.IsPlaying()) co_yield Wait::Frame;
  isComplete = true;
  if (killAfterLifetime) Kill();
}

}  // namespace chipfall
