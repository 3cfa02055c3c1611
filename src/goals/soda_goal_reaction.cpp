// The between-turn pass of flood levels that puts new life buoys on the board.
#include "goals/soda_goal_reaction.h"

#include <typeinfo>

#include "board/field_assistant.h"
#include "board/session_info.h"
#include "board/slot.h"
#include "board/slot_content.h"
#include "goals/flood_goal.h"

namespace chipfall {

// Puts soda chips back on a flood level once none is left in play. The session's flood goal
// supplies the chip template, and React checks the board for that template before it adds any.
FloodGoal* SodaGoalReaction::CurrentFloodGoal() {
  auto& s = SessionInfo::current;
  if (!s) return nullptr;
  // The typeid test refuses classes derived from FloodGoal, which the cast alone would let
  // through.
  for (ILevelGoal* g : s->GetGoals())
    if (auto* f = dynamic_cast<FloodGoal*>(g); f && typeid(*f) == typeid(FloodGoal)) return f;
  return nullptr;
}

bool SodaGoalReaction::IsSuitable() {
  return SessionInfo::current && SessionInfo::current->IsLevelGoal<FloodGoal>();
}

Routine SodaGoalReaction::React() {
  FloodGoal* goal = CurrentFloodGoal();
  const Template* soda = goal ? goal->sodaChip.get() : nullptr;
  if (!soda || !FieldAssistant::main) co_return;
  // A soda chip without a slot, or in an inactive one, does not count as standing, so new ones are
  // still added.
  bool standing = ILiveContent::Contains<ISlotContent>(
      [](ISlotContent* p) { return p->slot && p->slot->isActiveSlot && p->isChip(); }, soda);
  if (standing) co_return;
  for (int i = 0; i < kBuoys; ++i) {
    // The pause falls between placements only: the first chip comes at once, the second 0.2 s
    // later.
    if (i > 0) co_yield Wait::Seconds{0.2};
    FieldAssistant::main->Add(soda, static_cast<Slot*>(nullptr), ItemColor::Unknown);
  }
}

}  // namespace chipfall
