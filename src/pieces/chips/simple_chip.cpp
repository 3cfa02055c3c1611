// The ordinary coloured chip: the default content of a new slot, worth one point when destroyed.
#include "pieces/chips/simple_chip.h"

#include "board/session_info.h"
#include "board/slot_content.h"
#include "framework/config.h"
#include "level/slot_content.h"
#include "pieces/piece_color.h"

namespace chipfall {

void SimpleChip::Configure(Config& config) {
  IChip::Configure(config);
  config.Value("color", _color);
}

void SimpleChip::Serialize(pugi::xml_node element) {
  PieceColor::Write(element, _color);
}

void SimpleChip::Deserialize(pugi::xml_node element, SlotContent& slotContent) {
  PieceColor::Read(element, slotContent, ClassName());
}

Routine SimpleChip::Destroying() {
  if (SessionInfo::current) SessionInfo::current->AddScorePoint(1);
  PlayCue("Destroying");
  while (animator.IsPlaying("Destroying")) co_yield Wait::Frame;
}

void SimpleChip::OnSetupByContentInfo(Slot* slot, SlotContent& info) {
  _color = info["color"].ItemColor;
  Repaint(this, _color);
}

void SimpleChip::OnSetup(Slot* slot) {
  _color = PieceColor::RandomSessionColor(_color);
  Repaint(this, _color);
}

}  // namespace chipfall
