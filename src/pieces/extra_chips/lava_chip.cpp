// Lava: a stone that spreads over a neighbouring chip after each move in which no lava broke,
// and that, swapped onto another chip, blasts its surroundings and throws lava across the board.
#include "pieces/extra_chips/lava_chip.h"

#include <algorithm>

#include "board/effect.h"
#include "board/field_assistant.h"
#include "board/hit_context.h"
#include "board/score_effect.h"
#include "board/slot.h"
#include "framework/cached_cast.h"
#include "framework/config.h"
#include "platform/class_reset.h"
#include "platform/platform_random.h"

namespace chipfall {

// Lava spreads in two ways, and both end in PlaceLava. Between moves, LavaChipReaction::React
// picks one random slot from Candidates, kills its chip and puts lava there, unless crushed is
// set. OnEndDestroying sets that flag and React clears it, so broken lava costs one spread,
// however many pieces broke. In a mix, Mixing hits the surrounding slots first, then draws random
// slots from ThrowTargets and sends a strike to each, which places lava on arrival.
thread_local bool LavaChip::crushed = false;

namespace {
const ClassReset::Registrar kReset{"LavaChip.crushed", ResetWhen::NewPlay, reset_order::kFacts,
                                   [] { LavaChip::crushed = false; }};

/// The chip standing in the slot when nothing covers it.
IChip* OpenChip(const Slot* s) {
  // A blocked slot counts as having no open chip, so a mix cannot throw lava under a block.
  if (!s || s->block) return nullptr;
  ISlotContent* top = s->GetCurrentContent();
  return top && top->isChip() ? static_cast<IChip*>(top) : nullptr;
}
}  // namespace

void LavaChip::Configure(Config& config) {
  StoneChip::Configure(config);
  config.Value("rocketEffect", rocketEffect);
}

void LavaChip::OnEndDestroying() {
  crushed = true;
  StoneChip::OnEndDestroying();
}

std::vector<Slot*> LavaChip::ThrowTargets(const Slot* own, const Slot* second) {
  std::vector<Slot*> out;
  for (Slot* s : Slot::allActive()) {
    if (s == own || s == second) continue;
    IChip* chip = OpenChip(s);
    if (!chip || !chip->destroyable() || chip->destroying() || CachedCast<LavaChip>(chip)) continue;
    out.push_back(s);
  }
  return out;
}

void LavaChip::PlaceLava(Slot* slot) {
  if (!slot || !FieldAssistant::main) return;
  if (const Template* lava = Content::FindTemplate<LavaChip>())
    FieldAssistant::main->Add(lava, slot, ItemColor::Unknown);
}

Routine LavaChip::Mixing(IChip* secondChip) {
  // Everything is taken now, in one pass: the lava is gone before its strikes land.
  const float3 from = worldPosition();
  Slot* own = slot;
  Slot* second = secondChip ? secondChip->slot : nullptr;
  if (const Template* t = destroyingEffect.get()) {
    if (auto* e = Content::Emit<IEffect>(t)) {
      e->SetWorldPosition(from);
      e->Play();
    }
  }
  IChip::Explode(from, kMixPushRadius, kMixPushForce);
  // Lava that has no slot skips the blast and its score but still throws.
  if (own) {
    auto context = HitContext::Make(HitReason::BombExplosion);
    int reward = 0;
    for (Slot* s : Slot::allActive())
      if (s->position.EightSideDistanceTo(own->position) == 1) reward += s->Hit(context);
    ScoreEffect::ShowScore(from, reward, ItemColor::Uncolored, 2.0f);
  }
  const int count = PlatformRandom::Range(kLeastThrown, kThrownBelow);
  // Collected after the blast, so chips that its hits set destroying are not chosen.
  std::vector<Slot*> pool = ThrowTargets(own, second);
  std::vector<Slot*> targets;
  // Draws without repeats, since each pick leaves the pool. A count of 6 with only 4 slots in the
  // pool gives 4 targets.
  while (static_cast<int>(targets.size()) < count && !pool.empty()) {
    auto i = static_cast<size_t>(PlatformRandom::Range(0, static_cast<int32_t>(pool.size())));
    targets.push_back(pool[i]);
    pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(i));
  }
  const Template* strikeTemplate = rocketEffect.get();
  for (Slot* target : targets) {
    Ref<Slot> at(target);
    auto* strike = strikeTemplate ? Content::Emit<StrikeEffect>(strikeTemplate) : nullptr;
    if (!strike) {
      PlaceLava(target);
      continue;
    }
    strike->SetWorldPosition(from);
    strike->SetTarget(target);
    // Attached before Play, so a strike that arrives at once still places its lava. The slot is
    // asked for on arrival, and PlaceLava ignores null.
    strike->onReach.push_back([at] { PlaceLava(at.get()); });
    strike->Play();
  }
  // Nothing above suspends; this statement is what makes the function a coroutine, as its return
  // type needs.
  co_return;
}

std::vector<Slot*> LavaChipReaction::Candidates() {
  std::vector<Slot*> fire;
  for (Slot* s : Slot::allActive()) {
    ISlotContent* top = s->GetCurrentContent();
    if (top && CachedCast<LavaChip>(top)) fire.push_back(s);
  }
  std::vector<Slot*> out;
  for (Slot* f : fire) {
    for (Side side : Utils::straightSides) {
      Slot* n = (*f)[side];
      if (!n || !n->isActiveSlot || n->block) continue;
      IChip* chip = n->chip();
      if (!chip || !chip->destroyable()) continue;
      if (std::find(fire.begin(), fire.end(), n) != fire.end()) continue;
      // A chip between two lava slots is listed once, so it is no likelier to be picked than one
      // touching a single lava.
      if (std::find(out.begin(), out.end(), n) != out.end()) continue;
      out.push_back(n);
    }
  }
  return out;
}

Routine LavaChipReaction::React() {
  if (LavaChip::crushed) {
    LavaChip::crushed = false;
    co_return;
  }
  std::vector<Slot*> candidates = Candidates();
  if (candidates.empty()) co_return;
  Slot* pick = candidates[static_cast<size_t>(
      PlatformRandom::Range(0, static_cast<int32_t>(candidates.size())))];
  if (IChip* chip = pick->chip()) chip->Kill();
  LavaChip::PlaceLava(pick);
  // Reached only when a spread took place; the early exits yield no result.
  co_yield ReactionResult::Gravity;
}

}  // namespace chipfall
