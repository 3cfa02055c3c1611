// The firework: strikes every chip of the colour the player picks.
#include "boosters/firework_booster.h"

#include "board/booster_assistant.h"
#include "board/effect.h"
#include "board/gravity_lockers.h"
#include "board/level_goal.h"
#include "board/level_rule.h"
#include "board/session_info.h"
#include "board/slot.h"
#include "boosters/booster_targets.h"
#include "framework/config.h"
#include "platform/platform_random.h"

namespace chipfall {
namespace {

// The middle of the active board, where the firework bursts.
float3 BoardMiddle() {
  float3 sum{};
  int n = 0;
  for (Slot* s : Slot::allActive()) {
    sum = sum + s->worldPosition();
    ++n;
  }
  return n ? sum * (1.0f / static_cast<float>(n)) : sum;
}

}  // namespace

void FireworkBooster::Configure(Config& c) {
  IMultipleUseBooster::Configure(c);
  c.Value("rocketEffect", rocketEffect);
  c.Value("strikeEffect", strikeEffect);
}

void FireworkBooster::Initialize() {
  slot = nullptr;
  IMultipleUseBooster::Initialize();
}

std::vector<Slot*> FireworkBooster::AllowedSlots() const {
  return BoosterTargets::PhysicalColored();
}

Routine FireworkBooster::Logic() {
  co_yield PickSlot();
  if (!slot) co_return;
  const ItemColor color = slot->color();
  std::vector<Slot*> kept;
  for (Slot* s : AllowedSlots())
    if (s->color() == color) kept.push_back(s);

  float3 aim = BoardMiddle();
  aim.x += PlatformRandom::Range(-2.0f, 2.0f);
  aim.y += PlatformRandom::Range(-2.0f, 2.0f);
  aim.z = 0;
  float3 burst = aim;
  sound.Play("Firework");
  if (auto* rocket = Content::Emit<StrikeEffect>(rocketEffect.get())) {
    rocket->gravityLocker = false;
    rocket->SetWorldPosition(aim - float3{4, 12, 0});
    rocket->startPosition = aim - float3{4, 12, 0};
    rocket->Repaint(color);
    rocket->SetTarget(aim);
    Ref<StrikeEffect> flying(rocket);
    rocket->Play();
    while (flying.alive() && !flying->arrived()) co_yield Wait::Frame;
  }
  // The strikes fly on after the booster ends; each holds the gravity lock until it lands, so
  // the turn that follows resolves their hits.
  for (Slot* s : kept) {
    Ref<Slot> target(s);
    auto* strike = Content::Emit<StrikeEffect>(strikeEffect.get());
    if (!strike) {
      s->HitAndScore();
      continue;
    }
    strike->gravityLocker = true;
    strike->SetWorldPosition(burst);
    strike->startPosition = burst;
    strike->Repaint(color);
    strike->SetTarget(s);
    strike->onReach.push_back([target] {
      if (Slot* t = target.get()) t->HitAndScore();
    });
    // Locked from launch, not from its first flight frame: the turn must not see a gap.
    GravityLockers::Add(strike);
    strike->Play();
  }
  if (SessionInfo::current && SessionInfo::current->rule) SessionInfo::current->rule->matchDate++;
  slot = nullptr;
  if (BoosterAssistant::main) BoosterAssistant::main->SetBoosterMode(std::nullopt);
}

}  // namespace chipfall
