// The goal of freeing every gummy bear buried under the dirt of the board.
#include "goals/gummy_bear_goal.h"

#include "board/slot.h"
#include "framework/cached_cast.h"
#include "framework/content.h"
#include "goals/piece_counter.h"
#include "level/level_design.h"

namespace chipfall {

// Works out the goal's state from the live buried pieces on the board and keeps no counter of its
// own. LiveBears feeds completion, the remaining count and the running counter, while
// PlannedCounters counts in the level design instead and so needs no board. CollectionEffect only
// has to call Control, since the number is taken afresh on each query.
int GummyBearGoal::LiveBears() {
  return static_cast<int>(ILiveContent::Count<ISlotContent>(
      [](ISlotContent* p) { return CachedCast<IBuriedPiece>(p) != nullptr; }));
}

int GummyBearGoal::GetAssess(Slot* slot) {
  if (!slot) return 0;
  // One covering layer is enough: a slot with three of them still gets 100.
  for (ISlotModifier* m : slot->modifiers)
    if (CachedCast<ICoveringLayer>(m)) return 100;
  return 0;
}

namespace {

/// The first template of a buried piece: the icon of the counter.
const Template* BuriedPieceTemplate() {
  for (const Template* t : Content::GetTemplateList<ISlotContent>())
    if (t->As<IBuriedPiece>()) return t;
  return nullptr;
}

GoalCounter BearCounter(int count) {
  return PieceCounter(BuriedPieceTemplate(), count);
}

}  // namespace

std::vector<GoalCounter> GummyBearGoal::Counters() {
  return {BearCounter(LiveBears())};
}

std::vector<GoalCounter> GummyBearGoal::PlannedCounters(const LevelDesign& design,
                                                        const LevelGoalInfo&,
                                                        const ColorMask&) const {
  int bears = 0;
  for (const BigObjectSettings& b : *design.bigObjects) {
    const Template* t = Content::GetTemplate(b.content.name);
    // Big objects of other kinds, or with no template, add 0.
    bears += t && t->As<IBuriedPiece>() ? 1 : 0;
  }
  return {BearCounter(bears)};
}

void GummyBearGoal::CollectionEffect(ISlotContent*) {
  Control();
}

}  // namespace chipfall
