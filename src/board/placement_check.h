// What a piece kind finds wrong with its entry in a level design, before any board is built.
#pragma once

#include <string>
#include <vector>

#include "framework/grid.h"
#include "level/slot_content.h"

namespace chipfall {

class LevelDesign;

/// A piece kind whose level entries can be wrong in ways only it knows (a layer count out of
/// range, a teleport without its pair, a big piece that does not fit). The level check asks the
/// template; the board, meeting the same entry, leaves the piece out with a logged message.
class IPlacementCheck {
 public:
  virtual ~IPlacementCheck() = default;
  /// The problems of `info` placed at `position` (a big piece's anchor) of `design`; empty when
  /// the entry is fine.
  virtual std::vector<std::string> CheckPlacement(const SlotContent& info, int2 position,
                                                  const LevelDesign& design) = 0;
};

namespace PlacementCheck {

/// The "layer" of an entry is missing or outside 1..most.
std::vector<std::string> Layers(const SlotContent& info, int most);
/// The design has a slot at `p`.
bool HasSlot(const LevelDesign& design, int2 p);

}  // namespace PlacementCheck

}  // namespace chipfall
