// The blast of the square bombs: the slots around a coordinate, hit together in one context.
#include "pieces/chips/square_blast.h"

#include "board/hit_context.h"

namespace chipfall::SquareBlast {

std::vector<Slot*> Group(int2 center, Slot* own) {
  std::vector<Slot*> group;
  if (own) group.push_back(own);
  for (Side side : Utils::allSides)
    if (Slot* s = Slot::allActive().Get(center + side)) group.push_back(s);
  return group;
}

void HitGroup(const std::vector<Slot*>& group) {
  HitContextPtr context = HitContext::Make(group, HitReason::BombExplosion);
  for (Slot* s : group) s->HitAndScore(context);
}

}  // namespace chipfall::SquareBlast
