// A stack of layers filling its slot (no chip inside), peeled by hits and by matches next to it.
#include "pieces/blocks/sandwich.h"

#include "board/slot.h"
#include "framework/config.h"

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

}  // namespace chipfall
