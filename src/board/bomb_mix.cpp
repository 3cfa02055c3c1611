// The mix table's entries and the interface of the mix pieces two swapped bombs turn into.
#include "board/bomb_mix.h"

#include "board/slot_content.h"

namespace chipfall {

std::vector<std::string> BombMix::Check(const std::vector<BombMix>& table,
                                        const std::string& owner) {
  std::vector<std::string> out;
  for (const BombMix& m : table) {
    const Template* a = m.firstBomb.get();
    const Template* b = m.secondBomb.get();
    const Template* mix = m.mix.get();
    // Unknown names are reported by the reference check.
    if (!a || !b || !mix) continue;
    std::string at = (m.where.empty() ? owner : m.where) + ": " + owner + ": mix of \"" + a->name +
                     "\" and \"" + b->name + "\": ";
    auto* piece = mix->As<IMixPiece>();
    if (!piece) {
      out.push_back(at + "template \"" + mix->name + "\" is not a mix");
      continue;
    }
    if (!a->As<IChip>() || !b->As<IChip>()) {
      out.push_back(at + "only chips can mix");
      continue;
    }
    if (piece->NeedsMixablePiece() && !a->As<IMixable>() && !b->As<IMixable>())
      out.push_back(at + "the mix \"" + mix->name +
                    "\" runs a piece's mixing logic, but neither chip can mix");
  }
  return out;
}

}  // namespace chipfall
