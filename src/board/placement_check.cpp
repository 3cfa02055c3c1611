// What a piece kind finds wrong with its entry in a level design, before any board is built.
#include "board/placement_check.h"

#include "level/level_design.h"

namespace chipfall::PlacementCheck {

std::vector<std::string> Layers(const SlotContent& info, int most) {
  const LevelParameter* p = FindParameter(info.parameters, "layer");
  if (!p) return {"\"" + info.name + "\" has no \"layer\" (1.." + std::to_string(most) + ")"};
  int layer = p->Int();
  if (layer < 1 || layer > most)
    return {"\"" + info.name + "\" has \"layer\" " + std::to_string(layer) + ", not 1.." +
            std::to_string(most)};
  return {};
}

bool HasSlot(const LevelDesign& design, int2 p) {
  for (const SlotSettings& s : design.slots)
    if (s.position == p) return true;
  return false;
}

}  // namespace chipfall::PlacementCheck
