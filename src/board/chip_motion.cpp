// Chip motion: every chip's own sequence brings it back to its slot's centre and falls.
#include <algorithm>
#include <cmath>
#include <iterator>

#include "board/level_rule.h"
#include "board/project.h"
#include "board/session_info.h"
#include "board/slot.h"
#include "board/slot_content.h"
#include "platform/game_time.h"

namespace chipfall {
namespace {

// The motion tuning of the scene's settings object, or the defaults without one.
struct MotionTuning {
  float chip_start_velosity = 4, chip_acceleration = 20, chip_max_velocity = 17;
  float explosion_multiplier = 1, slot_offset = 0.7f;
};

MotionTuning Tuning() {
  MotionTuning t;
  if (const Project* p = Project::main) {
    t.chip_start_velosity = p->chip_start_velosity;
    t.chip_acceleration = p->chip_acceleration;
    t.chip_max_velocity = p->chip_max_velocity;
    t.explosion_multiplier = p->explosion_multiplier;
    t.slot_offset = p->slot_offset;
  }
  return t;
}

}  // namespace

IChip::~IChip() {
  if (listedChip_) {
    SetFalling(false);
    auto& v = const_cast<std::vector<IChip*>&>(allChips());
    if (auto it = std::find(v.rbegin(), v.rend(), this); it != v.rend())
      v.erase(std::next(it).base());
  }
  if (flashToken_) Project::onSwapSuccess.Remove(flashToken_);
}

Routine IChip::MotionRoutine() {
  motionWake_.group = kRestingGroup;
  for (;;) {
    co_yield Wait::Frame;
    // A chip at rest with nowhere to fall has nothing to do; it sleeps, and the scheduler skips
    // it until something it depends on changes (see Wake).
    if (Idle()) co_yield Wait::Until{[this] { return !Idle(); }, &motionWake_};
    auto& session = SessionInfo::current;
    if (!session || !session->isPlaying || _destroying) continue;
    if (!slot) {
      if (!_destroying) Kill();
      co_return;
    }
    slot->GravityReaction();
    while (localPosition != float3{} || impuls != float3{}) {
      SetFalling(true);
      if (_destroying) break;
      float dt = GameTime::deltaTime();
      if (impuls == float3{}) {
        if (velocity == 0) velocity = Tuning().chip_start_velosity;
        velocity = std::min(velocity + Tuning().chip_acceleration * dt, Tuning().chip_max_velocity);
        localPosition.z = 0;
        if (slot && localPosition.sqrMagnitude() < dt && !slot->GravityReaction()) {
          // Landing: settle on the centre, then the landing reaction.
          while (localPosition != float3{}) {
            float step = GameTime::deltaTime() * velocity;
            float len = localPosition.length();
            if (len <= step)
              localPosition = float3{};
            else
              localPosition -= localPosition * (step / len);
            co_yield Wait::Frame;
          }
          SetFalling(false);
          velocity = 0;
          if (toLand) {
            OnLand();
            toLand = false;
          }
          break;
        }
        GravityStep(dt);
      } else {
        ImpulseStep(dt);
      }
      co_yield Wait::Frame;
      SetFalling(false);
    }
  }
}

void IChip::WakeChipsThatCanFall() {
  for (IChip* c : allChips())
    if (!c->Idle()) c->Wake();
}

void IChip::FallingChanged() {
  const auto& session = SessionInfo::current;
  if (session && session->rule) session->rule->restWake.Raise();
}

bool IChip::Idle() const {
  if (localPosition != float3{} || impuls != float3{} || !slot || _destroying) return false;
  const SessionInfo* session = SessionInfo::current.get();
  if (!session || !session->isPlaying) return false;
  const LevelRule* rule = session->rule.get();
  if (!rule) return false;
  return rule->GetMode() != PlayingMode::Gravity || !slot->CanHandOver();
}

void IChip::GravityStep(float dt) {
  float3 d = -localPosition;
  if (std::abs(localPosition.x) > 0.1f) d.x = localPosition.x < 0 ? 1.0f : -1.0f;
  if (std::abs(localPosition.y) > 0.1f) d.y = localPosition.y < 0 ? 1.0f : -1.0f;
  d = d.normalized();
  float3 before = localPosition;
  localPosition += d * (velocity * dt);
  // A step never carries the chip past its centre: at high speed it would overshoot on an axis
  // by more than the arrival distance every frame and swing around the centre for ever.
  if ((before.x > 0) != (localPosition.x > 0) && before.x != 0) localPosition.x = 0;
  if ((before.y > 0) != (localPosition.y > 0) && before.y != 0) localPosition.y = 0;
}

void IChip::ImpulseStep(float dt) {
  float off = Tuning().slot_offset;
  if (localPosition.sqrMagnitude() < 0.5f * off && slot) slot->GravityReaction();
  if (impuls.sqrMagnitude() > 36.0f) impuls = impuls.normalized() * maxImpuls;
  // Moved in world units; the chip's own sequence is running, so nobody needs waking.
  ParentTransform parents = parentTransform();
  localPosition = parents.ToLocal(worldPosition() + impuls * dt);
  localPosition = parents.ToLocal(worldPosition() - localPosition * dt);
  impuls -= impuls * dt;
  impuls -= localPosition * (90.0f * dt);
  impuls *= std::max(0.0f, 1.0f - 6.0f * dt);
  if (localPosition.sqrMagnitude() < dt && impuls.sqrMagnitude() < minImpuls * minImpuls)
    impuls = float3{};
}

void IChip::Explode(const float3& center, float radius, float force) {
  if (radius <= 0) return;
  float f = force * Tuning().explosion_multiplier;
  for (IChip* c : allChips()) {
    if (!c->slot || !c->slot->isActiveSlot || c->slot->block) continue;
    float3 d = c->worldPosition() - center;
    float len = d.length();
    if (len > radius) continue;
    float k = (radius - len) / radius;
    float3 push = d * (f * k * k);
    push.z = 0;
    c->AddImpuls(push);
  }
}

}  // namespace chipfall
