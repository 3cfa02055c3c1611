// Straight and realistic falling.
#include "board/chip_physic.h"

#include <algorithm>

#include "board/project.h"
#include "board/slot.h"
#include "board/slot_content.h"
#include "platform/platform_random.h"

namespace chipfall {
namespace {

// The map points at the two members above it, so they must stay declared first and the table must
// not be copied or moved.
struct PhysicsTable {
  StraightChipPhysic straight;
  RealisticChipPhysic realistic;
  std::map<std::string, IChipPhysic*> byName{{"Straight", &straight}, {"Realistic", &realistic}};
};

PhysicsTable& Table() {
  // Each thread has its own instances, so the slot lists kept by the realistic model are not
  // shared and need no lock.
  static thread_local PhysicsTable t;
  return t;
}

bool Listed(const std::vector<Slot*>& v, const Slot* s) {
  return std::find(v.begin(), v.end(), s) != v.end();
}

}  // namespace

const std::map<std::string, IChipPhysic*>& IChipPhysic::physics() {
  return Table().byName;
}

IChipPhysic* IChipPhysic::defaultPhysic() {
  for (auto& [n, p] : physics())
    if (p->isDefault()) return p;
  // Reached only if no model calls itself the default; the map's name order would then give
  // "Realistic".
  return physics().begin()->second;
}

IChipPhysic* IChipPhysic::Find(const std::string& name) {
  auto it = physics().find(name);
  return it == physics().end() ? defaultPhysic() : it->second;
}

bool IChipPhysic::IsAvailableForFalling(const Slot* s) {
  return s && !s->chip() && !s->block;
}

Slot* StraightChipPhysic::GetFallingSlot(Slot* s) {
  Slot* choices[8];
  int n = 0;
  for (auto& [side, target] : s->falling)
    if (IsAvailableForFalling(target)) choices[n++] = target;
  if (n == 0) return nullptr;
  // A random number is drawn only for a real choice. Drawing for a single target too would shift
  // all later results of the shared random source.
  if (n == 1) return choices[0];
  return choices[PlatformRandom::Range(0, n)];
}

bool StraightChipPhysic::CanFall(const Slot* s) const {
  for (auto& [side, target] : s->falling)
    if (IsAvailableForFalling(target)) return true;
  return false;
}

Slot* RealisticChipPhysic::GetFallingSlot(Slot* s) {
  if (Slot* t = straightPhysic.GetFallingSlot(s)) return t;
  return SlideSlot(s);
}

// Has to agree with GetFallingSlot, since chips sleep and wake on this answer.
bool RealisticChipPhysic::CanFall(const Slot* s) const {
  return straightPhysic.CanFall(s) || SlideSlot(s);
}

// Tries left before right, without chance. The diagonal must be free, and then either the slot
// beside is blocked, or no chip waits above and straight falls cannot refill the diagonal. A free
// bottom-left slot that is in straightSlots, with an unblocked left neighbour, is therefore left
// for the chips coming from above.
Slot* RealisticChipPhysic::SlideSlot(const Slot* s) const {
  Slot* top = (*s)[Side::Top];
  bool chipAbove = top && top->chip() && !top->block;
  const std::pair<Side, Side> tries[2] = {{Side::BottomLeft, Side::Left},
                                          {Side::BottomRight, Side::Right}};
  for (auto [diag, side] : tries) {
    Slot* d = (*s)[diag];
    if (!d || !IsAvailableForFalling(d)) continue;
    Slot* sideSlot = (*s)[side];
    bool sideBlocked = sideSlot && sideSlot->block;
    if (sideBlocked || (!chipAbove && !Listed(straightSlots, d))) return d;
  }
  return nullptr;
}

void RealisticChipPhysic::Initialize() {
  // Removing the earlier handler first keeps one subscription however many boards are set up.
  Project::onPlayingModeChanged.RemoveOwner(this);
  Project::onPlayingModeChanged.Add([this](PlayingMode m) { OnStartFalling(m); }, this);
}

void RealisticChipPhysic::OnStartFalling(PlayingMode mode) {
  // The list is computed on entering Gravity and kept until the next entry; a block removed in
  // between does not change it.
  if (mode != PlayingMode::Gravity) return;
  straightSlots.clear();
  opened.clear();
  closed.clear();
  for (Slot* s : Slot::all()) {
    if (s->block) continue;
    bool generator = std::any_of(s->modifiers.begin(), s->modifiers.end(), [](ISlotModifier* m) {
      // Generators are recognised by class name, so renaming such a class would leave its slot out
      // of the search.
      return std::string_view(m->ClassName()).find("SlotGenerator") != std::string_view::npos;
    });
    if (generator) {
      straightSlots.push_back(s);
      opened.push_back(s);
    }
  }
  // Breadth-first search along the falling links. A slot is listed when it is queued, so it enters
  // once and loops in the links still end. With a generator on top of a column of three and the
  // middle slot blocked, only the top slot is listed, and the bottom one can be filled by sliding.
  while (!opened.empty()) {
    Slot* s = opened.front();
    opened.erase(opened.begin());
    closed.push_back(s);
    for (auto& [side, t] : s->falling) {
      if (!t || t->block) continue;
      if (Listed(straightSlots, t) || Listed(opened, t) || Listed(closed, t)) continue;
      straightSlots.push_back(t);
      opened.push_back(t);
    }
  }
}

}  // namespace chipfall
