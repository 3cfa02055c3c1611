// The rocket: a coloured chip that flies to the slot that matters most to the open goals;
// mixed, it sends node strikes to the best plain chips (four with another rocket).
#include "pieces/remote/rocket_chip.h"

#include <algorithm>
#include <cmath>

#include "board/effect.h"
#include "board/level_goal.h"
#include "board/level_rule.h"
#include "board/session_info.h"
#include "board/slot.h"
#include "framework/config.h"
#include "framework/utils.h"
#include "level/slot_content.h"
#include "pieces/piece_color.h"
#include "pieces/remote/remote_strike.h"
#include "platform/class_reset.h"
#include "platform/game_time.h"
#include "platform/platform_random.h"

namespace chipfall {
namespace {

// The reservations outlive a session in the game; a new play starts without any.
const ClassReset::Registrar kStackReset{"RocketChip.stack", ResetWhen::NewPlay, reset_order::kFacts,
                                        [] { RocketChip::stack.clear(); }};

constexpr float pushRadius = 2;
constexpr float launchForce = -30;
constexpr float landingForce = 20;

void PlayEffect(const Template* t, const float3& at, ItemColor color) {
  if (!t) return;
  if (auto* e = Content::Emit<IEffect>(t)) {
    e->SetWorldPosition(at);
    e->Repaint(color);
    e->Play();
  }
}

// Arrival of a mix strike without a bomb to plant. Coroutine parameters live in its frame, so
// nothing here depends on the rocket or the strike that started it.
Routine LandMixStrike(Ref<Slot> at, Slot* key, HitContextPtr context) {
  // The slot may have gone while the strike was in flight, so it is reached through the Ref. The
  // raw key is only compared with the entries of the reservation list and never dereferenced.
  if (Slot* s = at.get()) {
    s->HitAndScore(context);
    IChip::Explode(s->worldPosition(), pushRadius, landingForce);
  }
  // Runs even when the slot has gone, otherwise its entry would stay in the list until the next
  // clearing.
  RocketChip::Release(key);
  co_return;
}

Routine PlantMixStrike(Ref<Slot> at, Slot* key, const Template* bomb, ItemColor color,
                       HitContextPtr context) {
  // The slot stays reserved until the planting sequence has finished, so no other rocket picks it
  // in between.
  co_yield RemoteStrike::EmitBomb(at, bomb, color, context, 0);
  // Looked up again because the slot may have disappeared during the wait above.
  if (Slot* s = at.get()) IChip::Explode(s->worldPosition(), pushRadius, landingForce);
  RocketChip::Release(key);
}

}  // namespace

void RocketChip::Configure(Config& c) {
  ColoredPiece<IChip>::Configure(c);
  c.Value("mixingPriority", mixingPriority);
  c.Value("reachedTheTargetEffect", reachedTheTargetEffect);
  c.Value("mixingNodeEffect", mixingNodeEffect);
}

void RocketChip::OnSetupByContentInfo(Slot*, SlotContent& info) {
  TakeColorOf(info);
}

void RocketChip::OnSetup(Slot*) {
  TakeColor(PieceColor::KeepPhysicalOrRandom(_color));
}

void RocketChip::Explode() {
  if (slot) slot->HitAndScore(nullptr);
}

bool RocketChip::Reserved(const Slot* s) {
  return std::find(stack.begin(), stack.end(), s) != stack.end();
}

// Removes one entry at most. A null or unlisted slot is ignored, which covers a flight without a
// target and a list already emptied by the cleaner.
void RocketChip::Release(Slot* s) {
  auto it = std::find(stack.begin(), stack.end(), s);
  if (it != stack.end()) stack.erase(it);
}

// A slot's value is the sum of what each incomplete goal gives it: assessments of 2 and 3 make 5.
// Without a session no goal counts, so every candidate is worth 0.
std::vector<std::pair<Slot*, int>> RocketChip::FindTargets(bool any) {
  std::vector<ILevelGoal*> open;
  auto& session = SessionInfo::current;
  if (session)
    for (ILevelGoal* g : session->GetGoals())
      if (g && !g->IsComplete()) open.push_back(g);
  const int date = session && session->rule ? session->rule->matchDate : 0;

  std::vector<std::pair<Slot*, int>> out;
  for (Slot* s : Slot::allActive()) {
    if (s == slot || Reserved(s)) continue;
    ISlotContent* c = s->GetCurrentContent();
    if (!c || CachedCast<RocketChip>(c)) continue;
    if (!any && (!c->isChip() || c->bomb())) continue;
    // Content born in the current match step is passed over, as is content that cannot be
    // destroyed or is already going.
    if (!c->destroyable() || c->destroying() || c->birthDate == date) continue;
    int value = 0;
    for (ILevelGoal* g : open) value += g->GetAssess(s);
    out.emplace_back(s, value);
  }
  return out;
}

// The strict comparison keeps the first of equals: from values 4, 7, 7 the second entry goes, and
// the next call takes the other 7. Callers shuffle the list first, so ties fall at random.
Slot* RocketChip::TakeBest(std::vector<std::pair<Slot*, int>>& candidates) {
  if (candidates.empty()) return nullptr;
  auto best = candidates.begin();
  for (auto it = candidates.begin(); it != candidates.end(); ++it)
    if (it->second > best->second) best = it;
  Slot* s = best->first;
  candidates.erase(best);
  return s;
}

Routine RocketChip::Destroying() {
  IChip::Explode(worldPosition(), pushRadius, launchForce);
  auto candidates = Utils::Unsort(FindTargets(true));
  Slot* target = TakeBest(candidates);
  // Reserved before the flight yields, so that rockets choosing during it pick other slots.
  if (target) stack.push_back(target);
  co_yield Fly(target);
  while (animator.IsPlaying()) co_yield Wait::Frame;
}

Routine RocketChip::Fly(Slot* target) {
  Ref<Slot> aim(target);
  flying = true;
  const float3 start = worldPosition();
  const float spin = PlatformRandom::Range(-270.0f, 270.0f);
  float3 to = target ? target->worldPosition() : start;
  const float distance = float3::Distance(start, to);
  const float pace = PlatformRandom::Range(5.0f, 8.0f);
  // Progress per unit of game time, held within 0.5 to 2. With pace 6, a distance of 2 gives 3,
  // cut to 2; a distance of 10 gives 0.6.
  const float speed = distance > 0 ? std::clamp(pace / distance, 0.5f, 2.0f) : 2.0f;
  for (float t = 0; t < 1;) {
    // Follows a slot that moves; once it has gone, the last known position stays the goal.
    if (Slot* s = aim.get()) to = s->worldPosition();
    // The raised end point sinks as t grows, which lifts the path by distance * t * (1 - t). The
    // peak is a quarter of the distance, at half way: 2 units for a distance of 8.
    SetWorldPosition(float3::LerpUnclamped(start, to + float3::up() * distance * (1 - t), t));
    // Swells from 1 to about 3 at mid-flight and back.
    float grow = 1 + 2 * std::sin(3.14f * t);
    localScale = float3{grow, grow, grow};
    rotation += spin * GameTime::deltaTime();
    co_yield Wait::Frame;
    t = std::min(1.0f, t + GameTime::deltaTime() * speed);
  }
  // The loop ends as soon as t reaches 1, without drawing that step, so the exact end position and
  // normal scale are set here.
  SetWorldPosition(to);
  localScale = float3::one();
  flying = false;
  if (Slot* s = aim.get()) s->HitAndScore(HitContext::Make(HitReason::Matching));
  IChip::Explode(worldPosition(), pushRadius, landingForce);
  Release(target);
  PlayCue("Destroying");
  PlayEffect(reachedTheTargetEffect.get(), worldPosition(), _color);
}

Routine RocketChip::RocketChipStackCleaner::React() {
  RocketChip::stack.clear();
  co_return;
}

Routine RocketChip::Mixing(IChip* secondChip) {
  auto candidates = FindTargets(false);
  auto drop = [&](Slot* s) {
    candidates.erase(std::remove_if(candidates.begin(), candidates.end(),
                                    [&](auto& entry) { return entry.first == s; }),
                     candidates.end());
  };
  // The partner may itself be a plain chip and thus a candidate, but it is part of the mix.
  if (secondChip && secondChip->slot) drop(secondChip->slot);
  if (slot) drop(slot);
  candidates = Utils::Unsort(candidates);

  std::vector<Slot*> targets;
  const Template* bombReference = nullptr;
  if (secondChip && CachedCast<RocketChip>(secondChip)) {
    // Stops early when the candidates run out: three candidates give three strikes.
    while (static_cast<int>(targets.size()) < mixedTargets)
      if (Slot* s = TakeBest(candidates))
        targets.push_back(s);
      else
        break;
  } else {
    if (Slot* s = TakeBest(candidates)) targets.push_back(s);
    // A partner that is not a rocket lends its template, which is planted at the single target.
    if (secondChip && secondChip->original && secondChip->original->As<IChip>())
      bombReference = secondChip->original;
  }
  // All targets are reserved before the first launch, because Launch may run its action at once
  // and that action releases the slot.
  for (Slot* s : targets) stack.push_back(s);
  IChip::Explode(worldPosition(), pushRadius, launchForce);

  // What each strike needs is taken now: the rocket is gone before the strikes land.
  const float3 from = worldPosition();
  const ItemColor color = _color;
  Slot* own = slot;
  for (Slot* target : targets) {
    std::vector<Slot*> group{target};
    if (own) group.push_back(own);
    HitContextPtr context = HitContext::Make(group, HitReason::Matching);
    Ref<Slot> at(target);
    Slot* key = target;
    std::function<Routine()> action;
    if (!bombReference) {
      // The lambda only calls the coroutine, which copies the captures into its own frame, so the
      // sequence does not depend on the closure staying alive.
      action = [at, key, context] { return LandMixStrike(at, key, context); };
    } else {
      action = [at, key, bombReference, color, context] {
        return PlantMixStrike(at, key, bombReference, color, context);
      };
    }
    RemoteStrike::Launch(mixingNodeEffect.get(), from, target, color, std::move(action),
                         bombReference);
  }
  // Ends without waiting for the strikes, which finish on their own.
  co_return;
}

}  // namespace chipfall
