// A gummy bear buried under dirt over several slots; freed by the first hit once no live dirt
// covers any of its slots.
#include "pieces/modifiers/gummy_bear.h"

#include "board/level_goal.h"
#include "board/session_info.h"
#include "board/slot.h"
#include "framework/cached_cast.h"
#include "framework/config.h"

namespace chipfall {

// Frees a bear that spans several slots and reports it to a goal. A hit is refused while Buried
// finds a live covering layer; otherwise the base class handles it, and Destroying later clears
// the slots, plays the animation and hands the bear to a goal.
void GummyBear::Configure(Config& c) {
  IBigModifier::Configure(c);
  c.Value("width", size.x);
  c.Value("height", size.y);
}

std::vector<int2> GummyBear::Shape() {
  std::vector<int2> out;
  for (int x = 0; x < size.x; ++x)
    for (int y = 0; y < size.y; ++y) out.push_back({x, y});
  return out;
}

bool GummyBear::Buried() const {
  // One covered slot is enough to keep the whole bear buried. A layer already being destroyed no
  // longer counts, so the bear can be hit before that layer's animation ends.
  for (Slot* s : slots) {
    for (ISlotModifier* m : s->modifiers)
      if (CachedCast<ICoveringLayer>(m) && !m->destroying()) return true;
  }
  return false;
}

int GummyBear::Hit(const HitContextPtr& context) {
  if (Buried()) return 0;
  return IBigModifier::Hit(context);
}

Routine GummyBear::Destroying() {
  for (Slot* s : slots) s->DetachContent(this);
  PlayCue("Destroying");
  while (animator.IsPlaying("Destroying")) co_yield Wait::Frame;
  if (auto& session = SessionInfo::current) {
    // The break gives the bear to the first matching goal only, so it is collected once even if
    // several goals would take it.
    for (ILevelGoal* goal : session->goals) {
      if (auto* g = CachedCast<IBuriedPieceGoal>(goal); g && IsCompatibleWithGoal(goal)) {
        g->CollectionEffect(this);
        break;
      }
    }
  }
}

bool GummyBear::IsCompatibleWithGoal(ILevelGoal* goal) {
  return CachedCast<IBuriedPieceGoal>(goal) != nullptr;
}

}  // namespace chipfall
