// The between-turn pass that takes the ingredients standing on exits off the board.
#include "pieces/extra_chips/ingredient_reaction.h"

#include "board/hit_context.h"
#include "board/slot.h"
#include "framework/live_content.h"
#include "pieces/extra_chips/ingredient_chip.h"
#include "pieces/modifiers/ingredient_holder.h"

namespace chipfall {

int IngredientReaction::CollectIngredients() {
  IngredientChip::lastDestroyDate = 0;
  std::vector<IngredientChip*> standing;
  for (IngredientHolder* holder : ILiveContent::GetAll<IngredientHolder>()) {
    Slot* slot = holder->slot;
    if (!slot) continue;
    if (auto* chip = CachedCast<IngredientChip>(slot->chip())) standing.push_back(chip);
  }
  if (standing.empty()) return 0;
  // One context for the whole pass, with no group: nothing is announced.
  HitContextPtr context = HitContext::Make(HitReason::Reaction);
  int started = 0;
  for (IngredientChip* chip : standing) {
    bool before = chip->destroying();
    chip->Hit(context);
    if (!before && chip->destroying()) ++started;
  }
  return started;
}

Routine IngredientReaction::React() {
  if (CollectIngredients() == 0) co_return;
  co_yield ReactionResult::GravityAndRepeate;
  co_yield Wait::Seconds{1};
}

}  // namespace chipfall
