// The goal of freeing every gummy bear buried under the dirt of the board.
#include "goals/gummy_bear_goal.h"

#include "board/slot.h"
#include "framework/cached_cast.h"

namespace chipfall {

int GummyBearGoal::LiveBears() {
  return static_cast<int>(ILiveContent::Count<ISlotContent>(
      [](ISlotContent* p) { return CachedCast<IBuriedPiece>(p) != nullptr; }));
}

int GummyBearGoal::GetAssess(Slot* slot) {
  if (!slot) return 0;
  for (ISlotModifier* m : slot->modifiers)
    if (CachedCast<ICoveringLayer>(m)) return 100;
  return 0;
}

void GummyBearGoal::CollectionEffect(ISlotContent*) {
  Control();
}

}  // namespace chipfall
