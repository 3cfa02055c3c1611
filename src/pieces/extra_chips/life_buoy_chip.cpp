// The life buoy: the coloured chip of flood levels; it matches like any chip of its colour.
#include "pieces/extra_chips/life_buoy_chip.h"

#include <string_view>

#include "board/level_goal.h"
#include "board/session_info.h"
#include "pieces/piece_color.h"

namespace chipfall {

Routine LifeBuoyChip::Destroying() {
  if (SessionInfo::current) SessionInfo::current->AddScorePoint(1);
  PlayCue("Destroying");
  while (animator.IsPlaying("Destroying")) co_yield Wait::Frame;
}

void LifeBuoyChip::OnSetupByContentInfo(Slot*, SlotContent& info) {
  TakeColorOf(info);
}

void LifeBuoyChip::OnSetup(Slot*) {
  TakeColor(PieceColor::RandomSessionColor(_color));
}

bool LifeBuoyChip::IsCompatibleWithGoal(ILevelGoal* goal) {
  return goal && std::string_view(goal->ClassName()) == "FloodGoal";
}

}  // namespace chipfall
