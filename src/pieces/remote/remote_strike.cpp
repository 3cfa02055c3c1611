// What the node bombs and the rocket share: sending a strike effect to a slot with an action
// on arrival, and planting a bomb where a strike lands.
#include "pieces/remote/remote_strike.h"

#include "board/field_assistant.h"
#include "framework/cached_cast.h"

namespace chipfall::RemoteStrike {

// Delivers an action to a slot, carried by a flying effect where there is one. Launch hands the
// action to the strike, which runs it on arrival; HitOnArrival and EmitBomb are such actions. They
// hold the slot by Ref and look it up on landing, because it may be gone by then.
void Launch(const Template* effect, const float3& from, Slot* target, ItemColor color,
            std::function<Routine()> action, const Template* icon) {
  if (!target) return;
  auto* strike = effect ? Content::Emit<StrikeEffect>(effect) : nullptr;
  // Without an effect the action starts at once on the target, so the hit does not depend on the
  // visuals.
  if (!strike) {
    target->StartRoutine(action());
    return;
  }
  strike->SetWorldPosition(from);
  strike->Repaint(color);
  if (icon && icon->prototype) strike->SetItem(icon->As<ISlotContent>(), color);
  strike->SetTarget(target);
  strike->onReachCoroutine = std::move(action);
  strike->Play();
}

Routine HitOnArrival(Ref<Slot> slot, HitContextPtr context) {
  if (Slot* s = slot.get()) s->HitAndScore(context);
  co_return;
}

Routine EmitBomb(Ref<Slot> slot, const Template* bomb, ItemColor color, HitContextPtr context,
                 double delay) {
  Slot* s = slot.get();
  if (!s) co_return;
  IChip* chip = s->chip();
  ISlotContent* current = s->GetCurrentContent();
  // Only a plain chip that is the slot's current content is replaced by the bomb. Anything else,
  // or a missing bomb or field, gets an ordinary hit instead.
  if (bomb && FieldAssistant::main && chip && current == chip &&
      CachedCast<IDefaultSlotContent>(chip)) {
    Ref<ISlotContent> planted(FieldAssistant::main->Add(bomb, s, color));
    if (ISlotContent* p = planted.get()) p->birthDate -= 1;
    if (delay > 0)
      co_yield Wait::Seconds{delay};
    else
      co_yield Wait::Frame;
    // Both are fetched again after the wait: the bomb may have been destroyed, set off or moved
    // meanwhile, and then this hit must not fall on whatever took its place.
    ISlotContent* p = planted.get();
    s = slot.get();
    if (s && p && !p->destroyed() && p->destroyable() && !p->destroying() && p->slot == s)
      s->HitAndScore(context);
    co_return;
  }
  s->HitAndScore(context);
}

}  // namespace chipfall::RemoteStrike
