// The blast of the square bombs: the slots around a coordinate, hit together in one context.
#pragma once

#include <vector>

#include "board/slot.h"

namespace chipfall::SquareBlast {

/// The active slots around `center` in the order of Utils::allSides, preceded by `own` when it is
/// given.
std::vector<Slot*> Group(int2 center, Slot* own);
/// One BombExplosion context for the group (announced), then every slot of it hit in order.
void HitGroup(const std::vector<Slot*>& group);

}  // namespace chipfall::SquareBlast
