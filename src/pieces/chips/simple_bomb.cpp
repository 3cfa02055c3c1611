// The square bomb: a coloured chip whose blast hits its own slot and the eight around it at once.
#include "pieces/chips/simple_bomb.h"

#include "board/slot.h"
#include "board/slot_content.h"
#include "framework/config.h"
#include "level/slot_content.h"
#include "pieces/chips/square_blast.h"
#include "pieces/piece_color.h"

namespace chipfall {

void SimpleBomb::Configure(Config& config) {
  IChip::Configure(config);
  config.Value("color", _color);
}

void SimpleBomb::Serialize(pugi::xml_node element) {
  PieceColor::Write(element, _color);
}

void SimpleBomb::Deserialize(pugi::xml_node element, SlotContent& slotContent) {
  PieceColor::Read(element, slotContent, ClassName());
}

void SimpleBomb::Explode() {
  if (slot) slot->HitAndScore(nullptr);
}

Routine SimpleBomb::Destroying() {
  IChip::Explode(worldPosition(), pushRadius, pushForce);
  PlayCue("Destroying");
  if (slot) SquareBlast::HitGroup(SquareBlast::Group(slot->position, slot));
  while (animator.IsPlaying("Destroying")) co_yield Wait::Frame;
}

void SimpleBomb::OnSetupByContentInfo(Slot* slot, SlotContent& info) {
  _color = info["color"].ItemColor;
  Repaint(this, _color);
}

void SimpleBomb::OnSetup(Slot* slot) {
  _color = PieceColor::KeepPhysicalOrRandom(_color);
  Repaint(this, _color);
}

}  // namespace chipfall
