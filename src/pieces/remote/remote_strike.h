// What the node bombs and the rocket share: sending a strike effect to a slot with an action
// on arrival, and planting a bomb where a strike lands.
#pragma once

#include <functional>

#include "board/effect.h"
#include "board/hit_context.h"
#include "board/slot.h"

namespace chipfall {

namespace RemoteStrike {

/// Sends a strike made from `effect` from `from` to `target`, tinted with `color` when it is
/// physical. On arrival `action` runs (a step sequence the strike waits for). Everything the
/// action needs must be captured by it: the piece that launched the strike may be gone by then.
/// Without a strike template (or when it is not a strike) the action runs at once, owned by the
/// target slot.
void Launch(const Template* effect, const float3& from, Slot* target, ItemColor color,
            std::function<Routine()> action, const Template* icon = nullptr);

/// Hits the slot with the context when it still exists.
Routine HitOnArrival(Ref<Slot> slot, HitContextPtr context);

/// Plants `bomb` in the slot when it holds a plain chip: the new piece may be hit in this
/// match step, and after `delay` seconds (one frame when `delay` is 0) it is set off with
/// `context`. Any other content is hit with `context` at once.
Routine EmitBomb(Ref<Slot> slot, const Template* bomb, ItemColor color, HitContextPtr context,
                 double delay);

}  // namespace RemoteStrike
}  // namespace chipfall
