// Bomb mixes: the short-lived pieces two swapped bombs turn into, replacing both blasts with
// one combined effect that holds the board while it plays.
#include "pieces/mixes/chip_mix.h"

#include <algorithm>

#include "board/effect.h"
#include "board/gravity_lockers.h"
#include "board/score_effect.h"
#include "board/slot.h"
#include "framework/config.h"
#include "platform/log.h"

namespace chipfall {

// ---- IChipMix

void IChipMix::Configure(Config& c) {
  c.Value("mixEffect", mixEffect);
  animator.Configure(c);
  sound.Configure(c);
}

void IChipMix::OnKill() {
  // A mix killed before its end (the board removed) must not leave the board frozen.
  GravityLockers::Remove(this);
}

void IChipMix::Activate() {
  StartRoutine(Process());
}

Routine IChipMix::Process() {
  Routine logic = Destroying();
  // The lock is taken before the effect appears and held until the mix's own routine has finished.
  GravityLockers::Add(this);
  if (auto* effect = Content::Emit<ILiveContent>(mixEffect.get())) {
    effect->SetWorldPosition(worldPosition());
    // Called before Play, so a subclass can still set the effect's sides and colour.
    OnCreateDestroyingEffect(effect);
    if (auto* e = CachedCast<IEffect>(effect)) e->Play();
  }
  co_yield std::move(logic);
  GravityLockers::Remove(this);
  Kill();
}

// ---- BigExplosionMix

void BigExplosionMix::Prepare(IChip* first, IChip* second) {
  // Without a slot under the second chip, position keeps its default value.
  if (second && second->slot) position = second->slot->position;
  // Both rewards add up: two chips worth 1 each show a score of 2. The colour comes from the first
  // chip alone.
  if (first)
    if (IDestroyable* d = first->destroyable()) score += d->destroyReward();
  if (second)
    if (IDestroyable* d = second->destroyable()) score += d->destroyReward();
  if (first)
    if (IColored* c = first->colored()) color = c->color();
}

Routine BigExplosionMix::Destroying() {
  IChip::Explode(worldPosition(), pushRadius, pushForce);
  std::vector<Slot*> rings[2];
  for (Slot* s : Slot::allActive()) {
    int d = s->position.EightSideDistanceTo(position);
    // Distance 1 goes to rings[0] and distance 2 to rings[1]; the centre, at 0, is in neither and
    // is not hit here.
    if (d == 1 || d == 2) rings[d - 1].push_back(s);
  }
  std::vector<Slot*> group = rings[0];
  group.insert(group.end(), rings[1].begin(), rings[1].end());
  // Both rings share one context whose group is complete before the first hit, so hits of the
  // inner ring already carry the outer slots.
  HitContextPtr context = HitContext::Make(group, HitReason::BombExplosion);
  for (auto& ring : rings) {
    for (Slot* s : ring) s->HitAndScore(context);
    // The pause also follows the second ring, so the score appears 0.2 seconds after the first
    // hits.
    co_yield Wait::Seconds{ringDelay};
  }
  if (Slot* centre = Slot::allActive().Get(position))
    ScoreEffect::ShowScore(centre->worldPosition(), score, color, 2);
}

// ---- CrossExplosionMix

void CrossExplosionMix::Configure(Config& c) {
  IChipMix::Configure(c);
  ConfigurePattern(c);
}

void CrossExplosionMix::Prepare(IChip* first, IChip* second) {
  if (second && second->slot) position = second->slot->position;
  // The first chip is asked before the second, and the first physical colour found wins. If
  // neither has one, color stays Unknown.
  for (IChip* chip : {first, second}) {
    if (!chip) continue;
    IColored* c = chip->colored();
    if (c && ItemColorUtils::IsPhysicalColor(c->color())) {
      color = c->color();
      break;
    }
  }
}

Routine CrossExplosionMix::Destroying() {
  const area bounds = BlastArea();
  std::vector<Slot*> group = PlanGroup(position, bounds);
  // The planned group starts with the centre slot, which the swap itself has hit.
  if (Slot* centre = Slot::all().Get(position))
    group.erase(std::remove(group.begin(), group.end(), centre), group.end());
  HitContextPtr context = HitContext::Make(group, HitReason::BombExplosion);
  std::vector<Side> rays = Sides();
  // Declared outside the loop so that one record of hit positions serves every wave.
  std::vector<int2> hitted;
  for (int d = 1; !rays.empty(); ++d) {
    bool more = Wave(position, d, bounds, rays, [&](int2 p, Side s) {
      if (Slot* cell = Slot::allActive().Get(p))
        IChip::Explode(cell->worldPosition(), mixPushRadius, mixPushForce);
      Hit(p, 0, Side::Null, hitted, context);
      // An offset of 0 hits only p; an offset of 1 adds one hit on either side, making three calls
      // for each ray position, and 2 makes five.
      for (int i = 1; i <= offset; ++i) {
        Hit(p, i, Utils::RotateSide(s, -2), hitted, context);
        Hit(p, i, Utils::RotateSide(s, +2), hitted, context);
      }
    });
    // Tested before the pause, so no delay is added once Wave reports nothing further.
    if (!more) break;
    co_yield Wait::Seconds{waveDelay};
  }
}

void CrossExplosionMix::OnCreateDestroyingEffect(ILiveContent* effect) {
  // An effect that is not an IEffect is left as it was created.
  if (auto* e = CachedCast<IEffect>(effect)) {
    e->sides = Sides();
    e->Repaint(color);
  }
}

// ---- IMixableChipMix

void IMixableChipMix::Prepare(IChip* first, IChip* second) {
  auto* a = first ? CachedCast<IMixable>(first) : nullptr;
  auto* b = second ? CachedCast<IMixable>(second) : nullptr;
  if (a && b) {
    // The comparison is strict, so a tie goes to the second chip: 10 against 10 runs b with the
    // first chip as partner, while 10 against 5 runs a.
    if (a->GetMixingLogicPriority() > b->GetMixingLogicPriority())
      logic = a->Mixing(second);
    else
      logic = b->Mixing(first);
  } else if (a) {
    // The partner may be null here, so a Mixing implementation has to cope with that, as
    // LavaChip's does.
    logic = a->Mixing(second);
  } else if (b) {
    logic = b->Mixing(first);
  } else {
    // The mix table should never pair two chips that cannot mix; the mix then ends at once.
    Log::Error("IMixableChipMix: one of mixed chips must implement IMixable interface (mix \"" +
               name + "\" of \"" + (first ? first->name : std::string("nothing")) + "\" and \"" +
               (second ? second->name : std::string("nothing")) + "\")");
  }
}

Routine IMixableChipMix::Destroying() {
  // Moving the logic out means it can run only once. When Prepare found none, this finishes
  // immediately and Process goes on to release the lock and remove the mix.
  if (logic) co_yield std::move(logic);
}

}  // namespace chipfall
