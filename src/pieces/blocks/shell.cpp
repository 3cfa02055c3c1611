// A shell over several slots: never breaks; every hit on it, and every match next to it, hands
// out a pearl to an ordinary chip of the board.
#include "pieces/blocks/shell.h"

#include <algorithm>

#include "board/field_assistant.h"
#include "board/slot.h"
#include "framework/cached_cast.h"
#include "framework/config.h"
#include "platform/platform_random.h"

namespace chipfall {

void Shell::Configure(Config& c) {
  IBigBlock::Configure(c);
  c.Value("nodeEffect", nodeEffect);
  c.Value("reference", reference);
}

void Shell::Initialize() {
  IBigBlock::Initialize();
  nextToMatch_.Listen(this, [this](ISlotContent*, Slot* at) {
    return std::find(hitterSlots.begin(), hitterSlots.end(), at) != hitterSlots.end();
  });
}

void Shell::OnKill() {
  nextToMatch_.Stop();
  IBigBlock::OnKill();
}

void Shell::OnSetup(Slot*) {
  hitterSlots.clear();
  for (Slot* own : slots) {
    for (Side side : Utils::straightSides) {
      Slot* n = (*own)[side];
      if (!n || std::find(slots.begin(), slots.end(), n) != slots.end()) continue;
      if (std::find(hitterSlots.begin(), hitterSlots.end(), n) == hitterSlots.end())
        hitterSlots.push_back(n);
    }
  }
}

int Shell::Hit(const HitContextPtr& context) {
  PlayCue("Hit");
  EditPearl();
  return IBigBlock::Hit(context);
}

void Shell::EditPearl() {
  std::vector<Slot*> candidates;
  for (Slot* s : Slot::allActive()) {
    ISlotContent* c = s->GetCurrentContent();
    if (c && c->isChip() && CachedCast<IDefaultSlotContent>(c) && !c->destroying())
      candidates.push_back(s);
  }
  if (candidates.empty() || !reference || !FieldAssistant::main) return;
  Slot* target = candidates[PlatformRandom::Range(0, static_cast<int>(candidates.size()))];
  // The pearl's flight (nodeEffect) plugs in here: it would start at the shell and call the same
  // Add on arrival. Until the flight effect exists the pearl appears at once.
  FieldAssistant::main->Add(reference.get(), target, ItemColor::Unknown);
  ++pearlsGiven;
}

}  // namespace chipfall
