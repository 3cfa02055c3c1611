// The colourless square bomb of the click rule: after a short pause it hits the eight slots around.
#include "pieces/chips/gray_bomb.h"

#include <string_view>

#include "board/level_rule.h"
#include "board/slot.h"
#include "board/slot_content.h"
#include "pieces/chips/simple_bomb.h"
#include "pieces/chips/square_blast.h"

namespace chipfall {

bool IsClickRule(const LevelRule* rule) {
  return rule && std::string_view(rule->ClassName()) == "MatchClickRule";
}

void GrayBomb::Explode() {
  if (slot) slot->HitAndScore(nullptr);
}

Routine GrayBomb::Destroying() {
  IChip::Explode(worldPosition(), SimpleBomb::pushRadius, SimpleBomb::pushForce);
  const bool placed = slot != nullptr;
  const int2 center = placed ? slot->position : int2{};
  PlayCue("Destroying");
  co_yield Wait::Seconds{hitDelay};
  if (placed) SquareBlast::HitGroup(SquareBlast::Group(center, nullptr));
  while (animator.IsPlaying("Destroying")) co_yield Wait::Frame;
}

bool GrayBomb::IsCompatibleWith(LevelRule* rule) {
  return IsClickRule(rule);
}

}  // namespace chipfall
