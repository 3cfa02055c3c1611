// The colour choice of the rules under which two touching chips of one colour are a move.
#include "rules/touching_pair_colors.h"

#include <algorithm>

#include "platform/platform_random.h"

namespace chipfall {

// Narrows or draws colours for a slot from what already lies beside it, keeping no state between
// calls. One kind of request returns a list of candidates, the other at most one colour, and both
// can come back empty.
std::vector<ItemColor> TouchingPairColors(const std::vector<ItemColor>& colors,
                                          const std::map<Side, ItemColor>& nears,
                                          LevelRule::GenerationType type) {
  switch (type) {
    case LevelRule::GenerationType::AllUnkonwn: {
      std::vector<ItemColor> out;
      for (ItemColor c : colors) {
        bool clash = false;
        for (Side s : Utils::straightSides)
          if (auto it = nears.find(s);
              it != nears.end() && ItemColorUtils::IsMatchWith(it->second, c))
            clash = true;
        // One matching straight neighbour is enough to drop a colour; entries of `nears` under
        // other sides are not looked at.
        if (!clash) out.push_back(c);
      }
      return out;
    }
    case LevelRule::GenerationType::EvenSlots:
    case LevelRule::GenerationType::OddSlots: {
      std::vector<ItemColor> pool = colors;
      if (pool.empty()) {
        for (auto& [side, c] : nears)
          if (std::find(pool.begin(), pool.end(), c) == pool.end()) pool.push_back(c);
      }
      // With `colors` and `nears` both empty there is nothing to draw from, and the index below
      // needs a non-empty pool.
      if (pool.empty()) return {};
      return {pool[PlatformRandom::Range(0, static_cast<int>(pool.size()))]};
    }
    default:
      return {};
  }
}

}  // namespace chipfall
