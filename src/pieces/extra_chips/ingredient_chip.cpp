// The ingredient: a colourless chip that cannot be matched and leaves the board only on an exit.
#include "pieces/extra_chips/ingredient_chip.h"

#include <string_view>

#include "board/ingredients_goal_base.h"
#include "board/level_rule.h"
#include "board/session_info.h"
#include "board/slot.h"
#include "pieces/modifiers/ingredient_holder.h"
#include "platform/class_reset.h"
#include "platform/platform_random.h"

namespace chipfall {
namespace {
// Lets a hit through only on a slot with an IngredientHolder and limits when new ingredients are
// made. Destroying stamps the match date, and GenerationCondition refuses until the rule's date
// has passed that stamp. The stamp is static and outlives a session, hence the reset registered
// for a new play.
const ClassReset::Registrar kReset{"IngredientChip.lastDestroyDate", ResetWhen::NewPlay,
                                   reset_order::kFacts,
                                   [] { IngredientChip::lastDestroyDate = 0; }};

int CurrentMatchDate() {
  auto& session = SessionInfo::current;
  return session && session->rule ? session->rule->matchDate : 0;
}
}  // namespace

bool IngredientChip::OnExit(const Slot* slot) {
  return slot && slot->GetModifier<IngredientHolder>() != nullptr;
}

int IngredientChip::Hit(const HitContextPtr& context) {
  if (!OnExit(slot)) return 0;
  return IChip::Hit(context);
}

Routine IngredientChip::Destroying() {
  // Stamped before the first wait, so the block already holds while the animation plays.
  lastDestroyDate = CurrentMatchDate();
  PlayCue("Destroying");
  while (animator.IsPlaying("Destroying")) co_yield Wait::Frame;
}

bool IngredientChip::GenerationCondition() {
  auto& session = SessionInfo::current;
  if (!session) return false;
  IngredientsGoalBase* goal = IngredientsGoalBase::OfCurrentSession();
  if (!goal || session->_isCompleteTarget || goal->IsComplete()) return false;
  size_t live = ILiveContent::Count<IngredientChip>();
  if (static_cast<int>(live) >= IngredientsGoalBase::activeCount) return false;
  // The date must be strictly later: a stamp of 5 blocks date 5 and lets 6 through, and with both
  // at 0 nothing is made.
  if (lastDestroyDate >= CurrentMatchDate()) return false;
  return PlatformRandom::Range(0.0f, 1.0f) > 0.4f;
}

bool IngredientChip::IsCompatibleWithGoal(ILevelGoal* goal) {
  return dynamic_cast<IngredientsGoalBase*>(goal) != nullptr;
}

}  // namespace chipfall
