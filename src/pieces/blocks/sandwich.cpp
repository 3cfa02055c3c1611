// A stack of layers filling its slot (no chip inside), peeled by hits and by matches next to it.
#include "pieces/blocks/sandwich.h"

#include "board/slot.h"
#include "framework/config.h"
#include "pieces/layer_setting.h"

namespace chipfall {

void Sandwich::Configure(Config& c) {
  IBlock::Configure(c);
  c.Value("layers", layers);
}

void Sandwich::Initialize() {
  IBlock::Initialize();
  nextToMatch_.Listen(this,
                      [this](ISlotContent*, Slot* at) { return NextToMatch::Touches(slot, at); });
}

void Sandwich::OnKill() {
  nextToMatch_.Stop();
  IBlock::OnKill();
}

void Sandwich::Serialize(pugi::xml_node element) {
  LayerSetting::Write(element, _layer);
}

void Sandwich::Deserialize(pugi::xml_node element, SlotContent& slotContent) {
  LayerSetting::Restore(element, slotContent, ClassName());
}

void Sandwich::OnChangeLayer(int) {
  PlayCue("LayerDown");
}

Routine Sandwich::Destroying() {
  PlayCue("Destroying");
  while (animator.IsPlaying("Destroying")) co_yield Wait::Frame;
}

void Sandwich::OnSetupByContentInfo(Slot*, SlotContent& info) {
  if (auto l = LayerSetting::Read(*this, info, layers)) _layer = *l;
}

}  // namespace chipfall
