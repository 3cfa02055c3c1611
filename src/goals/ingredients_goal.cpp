// The goal of bringing a number of ingredients out of the board through its exits.
#include "goals/ingredients_goal.h"

#include <algorithm>

#include "board/piece_capabilities.h"
#include "board/project.h"
#include "board/session_info.h"
#include "board/slot.h"
#include "board/slot_content.h"
#include "framework/cached_cast.h"
#include "framework/config.h"
#include "goals/piece_counter.h"
#include "level/level_design.h"
#include "level/level_goal_info.h"
#include "level/slot_settings.h"
#include "platform/class_reset.h"

namespace chipfall {
namespace {
// Shared by every ingredients goal and kept from play to play, as the game keeps them.
const ClassReset::Registrar kTargetReset{"IngredientsGoal.targetCount", ResetWhen::NewPlay,
                                         reset_order::kFacts,
                                         [] { IngredientsGoalBase::targetCount = 0; }};
// The count is static and outlives every goal object, so without this reset a new play would begin
// with the last play's value until something wrote it again.
const ClassReset::Registrar kActiveReset{"IngredientsGoal.activeCount", ResetWhen::NewPlay,
                                         reset_order::kFacts,
                                         [] { IngredientsGoalBase::activeCount = 0; }};
}  // namespace

void IngredientsGoal::Configure(Config& c) {
  IngredientsGoalBase::Configure(c);
  c.Value("ingredient", ingredient);
}

// The event lives outside the goal and its handler holds a raw `this`. The handler has to go
// before the goal does, or the next destroyed piece would call into a dead object.
void IngredientsGoal::OnKill() {
  Project::onSlotContentDestroyed.RemoveOwner(this);
  IngredientsGoalBase::OnKill();
}

void IngredientsGoal::SetInfo(LevelGoalInfo& info, SessionInfo*) {
  // Removing first keeps a single handler if SetInfo runs again on the same goal. With two
  // handlers, one ingredient would be passed to Collect twice.
  Project::onSlotContentDestroyed.RemoveOwner(this);
  Project::onSlotContentDestroyed.Add([this](ISlotContent* p) { OnDestroyed(p); }, this);
  targetCount = info["target"].Int();
  activeCount = info["active"].Int();
}

// Hears of every destroyed piece, so it filters out null and whatever is no ingredient. The count
// drops only inside the callback handed to Collect, and until that runs the goal still reads the
// old number. Control() follows the decrement so that whatever it triggers sees the new count.
void IngredientsGoal::OnDestroyed(ISlotContent* piece) {
  if (!piece || !CachedCast<IIngredient>(piece)) return;
  Collect(piece, ItemColor::Unknown, [this] {
    --targetCount;
    Control();
  });
}

int IngredientsGoal::GetAssess(Slot* slot) {
  if (!slot) return 0;
  // Without a session design the height becomes the row just above the slot, which leaves the loop
  // nothing to visit and gives 0. With a height of 9 and a slot at y 2, rows 3 to 8 are searched.
  int height = SessionInfo::current && SessionInfo::current->_design
                   ? SessionInfo::current->design().area().size.y
                   : slot->y() + 1;
  for (int y = slot->y() + 1; y < height; ++y) {
    // A missing slot or one without a chip is passed over and does not end the search, so an
    // ingredient beyond a gap still counts. The first one found settles the value; further ones
    // add nothing.
    Slot* above = Slot::HasSlot(slot->x(), y);
    if (above && above->chip() && CachedCast<IIngredient>(above->chip())) return 10;
  }
  return 0;
}

// Saves the counts as they stand now, not the level's starting values. Deserialize puts them back
// into the goal entry, where SetInfo picks them up.
void IngredientsGoal::Serialize(pugi::xml_node element) {
  element.append_attribute("target").set_value(targetCount);
  element.append_attribute("active").set_value(activeCount);
}

void IngredientsGoal::Deserialize(pugi::xml_node element, LevelGoalInfo& info) {
  // An absent attribute leaves the level's own setting in place.
  if (pugi::xml_attribute a = element.attribute("target")) info["target"].SetInt(a.as_int());
  if (pugi::xml_attribute a = element.attribute("active")) info["active"].SetInt(a.as_int());
}

std::vector<std::string> IngredientsGoal::CheckLevel(const LevelDesign& design,
                                                     size_t index) const {
  // Tests for the base class, because the shared counts belong to it and any goal derived from it
  // would use them too.
  auto isIngredientsGoal = [](const LevelGoalInfo& g) {
    const Template* t = g.template_.get();
    return t && t->As<IngredientsGoalBase>();
  };
  // Looks only at goals before `index`, so the first ingredients goal passes and a later one is
  // reported. With such goals at indexes 0 and 2, the check of index 2 names goal 1.
  for (size_t i = 0; i < index && i < design.goals.size(); ++i)
    if (isIngredientsGoal(design.goals[i]))
      return {"a second ingredients goal (the first is goal " + std::to_string(i + 1) +
              "): the goals share one count, so every ingredient would be counted twice"};
  // An exit is a modifier kept for this goal kind (the ingredient chips are too, but are no
  // modifiers).
  auto* self = const_cast<IngredientsGoal*>(this);
  for (const SlotSettings& slot : design.slots)
    for (const SlotContent& c : slot.content) {
      const Template* t = Content::GetTemplate(c.name);
      auto* piece = t ? t->As<ISlotContent>() : nullptr;
      auto* exclusive = t ? t->As<IGoalExclusive>() : nullptr;
      // All conditions must hold on the same piece, and one match anywhere on the board is enough.
      // A content name without a template is skipped here.
      if (piece && piece->isModifier() && exclusive && exclusive->IsCompatibleWithGoal(self))
        return {};
    }
  return {
      "an ingredients goal, but no slot holds an ingredient exit (IngredientHolder): no "
      "ingredient could ever leave the board"};
}

std::vector<int> IngredientsGoal::RemainingCounts() {
  // OnDestroyed lowers the count without a floor, so extra ingredients can take it below 0;
  // callers get 0 then.
  return {std::max(0, targetCount)};
}

std::vector<GoalCounter> IngredientsGoal::Counters() {
  return {PieceCounter(ingredient.get(), targetCount)};
}

std::vector<GoalCounter> IngredientsGoal::PlannedCounters(const LevelDesign&,
                                                          const LevelGoalInfo& info,
                                                          const ColorMask&) const {
  // Reads the level entry and not the shared count, which belongs to whatever is being played.
  return {PieceCounter(ingredient.get(), SettingOf(info, "target"))};
}

}  // namespace chipfall
