// The between-turn pass in which water swallows the chips standing on it.
#include "pieces/modifiers/water_reaction.h"

#include "board/effect.h"
#include "board/slot.h"
#include "framework/cached_cast.h"
#include "framework/live_content.h"
#include "pieces/modifiers/water.h"
#include "platform/game_time.h"

namespace chipfall {

// Swallows the chips on water in one pass: it gathers the affected slots and starts their effects,
// shrinks the chips together, kills them, waits for the first effect to end and asks for gravity.
// With no chip on water it ends without asking for a refill.
Routine WaterReaction::React() {
  std::vector<Slot*> ocean;
  Ref<ILiveContent> firstWave;
  bool waved = false;
  for (Water* water : ILiveContent::GetAll<Water>()) {
    Slot* slot = water->slot;
    if (!slot || !slot->isActiveSlot) continue;
    ISlotContent* current = slot->GetCurrentContent();
    if (!current || !current->isChip()) continue;
    ocean.push_back(slot);
    water->sound.Play("Drop");
    if (const Template* t = water->waveEffect.get()) {
      if (auto* wave = Content::Emit<ILiveContent>(t)) {
        wave->SetWorldPosition(water->worldPosition());
        if (auto* played = CachedCast<IEffect>(wave)) played->Play();
        if (!waved) firstWave = Ref<ILiveContent>(wave);
        waved = true;
      }
    }
  }
  if (ocean.empty()) co_return;
  // The scale runs from 1 towards 0 at a pace set by frame time: frames of 0.02 s take off about
  // 0.033 each, so sinking lasts some 30 frames.
  for (float t = 1; t > 0; t -= GameTime::deltaTime() / kSinkSeconds) {
    // The chip is looked up again each frame, since the slot may have lost it during the wait.
    for (Slot* slot : ocean)
      if (IChip* chip = slot->chip()) chip->localScale = float3{t, t, t};
    co_yield Wait::Frame;
  }
  for (Slot* slot : ocean)
    if (IChip* chip = slot->chip()) chip->Kill();
  while (waved && firstWave.alive()) co_yield Wait::Frame;
  co_yield ReactionResult::Gravity;
}

}  // namespace chipfall
