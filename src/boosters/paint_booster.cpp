// Paint: repaints a connected patch of chips in one of the level's colours.
#include "boosters/paint_booster.h"

#include <algorithm>
#include <memory>

#include "board/effect.h"
#include "board/session_info.h"
#include "board/slot.h"
#include "boosters/booster_targets.h"
#include "framework/config.h"
#include "framework/object_tag.h"
#include "framework/utils.h"
#include "platform/platform_random.h"

namespace chipfall {

// Picks a group of chip-coloured slots by a random walk and repaints them all in one random colour
// of the level. The targets and the colour are settled before the first wait; then the paint goes
// out slot by slot, and a shared counter holds the sequence until every slot is done.
void PaintBooster::Configure(Config& c) {
  ISingleUseBooster::Configure(c);
  c.Value("chipsCount", chipsCount);
  c.Value("rocektEffect", rocektEffect);
  c.Value("paintEffect", paintEffect);
}

bool PaintBooster::IsCompatibleWith(LevelRule* rule) {
  return BoosterTargets::IsChainOrClickRule(rule);
}

Routine PaintBooster::Logic() {
  std::vector<Slot*> candidates = BoosterTargets::ChipColored();
  std::vector<ItemColor> colors =
      SessionInfo::current ? SessionInfo::current->colors() : std::vector<ItemColor>{};
  // With nothing to paint or no colour to use, the booster is marked to be given back.
  if (candidates.empty() || colors.empty()) {
    giveBack = true;
    co_return;
  }
  std::vector<Slot*> targets;
  // The pick is copied before the erase because the list passed in may be the candidates
  // themselves. Erasing it keeps the targets distinct.
  auto take = [&](std::vector<Slot*>& from) {
    Slot* pick = from[PlatformRandom::Range(0, static_cast<int32_t>(from.size()))];
    targets.push_back(pick);
    candidates.erase(std::find(candidates.begin(), candidates.end(), pick));
  };
  take(candidates);
  // The first slot is already taken, so 12 chips mean up to 11 more; with 4 candidates the loop
  // stops after 3.
  for (int i = 1; i < chipsCount && !candidates.empty(); ++i) {
    std::vector<Slot*> near;
    for (Slot* n : targets.back()->nearSlot)
      if (n && std::find(candidates.begin(), candidates.end(), n) != candidates.end())
        near.push_back(n);
    // When the last pick has no free neighbour, the walk jumps to any remaining candidate.
    if (near.empty()) near = candidates;
    take(near);
  }
  const ItemColor color = colors[PlatformRandom::Range(0, static_cast<int32_t>(colors.size()))];
  co_yield Wait::Seconds{0.1};

  auto left = std::make_shared<int>(static_cast<int>(targets.size()));
  SceneObject* emitter = ObjectTag::GetFirst("BottomDeep");
  for (Slot* s : targets) {
    Ref<Slot> target(s);
    // A slot that no longer exists is skipped but still counted, so the final wait can end.
    auto paint = [target, color, left, this_sound = sound] {
      if (Slot* t = target.get()) t->Repaint(color);
      this_sound.Play("WeedCrush");
      --*left;
    };
    StrikeEffect* flight =
        rocektEffect.get() ? Content::Emit<StrikeEffect>(rocektEffect.get()) : nullptr;
    if (flight) {
      flight->SetWorldPosition(emitter ? emitter->worldPosition() : s->worldPosition());
      flight->Repaint(color);
      flight->SetTarget(s);
      flight->onReach.push_back(paint);
      flight->Play();
    } else {
      paint();
    }
    co_yield Wait::Seconds{0.1};
  }
  while (*left > 0) co_yield Wait::Frame;
}

}  // namespace chipfall
