// Glass: up to three layers under a chip; every hit on its slot cracks one.
#include "pieces/modifiers/glass.h"

#include <string_view>

#include "board/level_goal.h"
#include "pieces/layer_setting.h"

namespace chipfall {

void Glass::Serialize(pugi::xml_node element) {
  LayerSetting::Write(element, _layer);
}

void Glass::Deserialize(pugi::xml_node element, SlotContent& slotContent) {
  LayerSetting::Restore(element, slotContent, ClassName());
}

void Glass::OnChangeLayer(int) {
  PlayCue("LayerDown");
}

Routine Glass::Destroying() {
  PlayCue("Destroying");
  while (animator.IsPlaying("Destroying")) co_yield Wait::Frame;
}

bool Glass::IsCompatibleWithGoal(ILevelGoal* goal) {
  return goal && std::string_view(goal->ClassName()) == "CollectionGoal";
}

void Glass::OnSetupByContentInfo(Slot*, SlotContent& info) {
  if (auto l = LayerSetting::Read(*this, info, maxLayers)) _layer = *l;
}

}  // namespace chipfall
