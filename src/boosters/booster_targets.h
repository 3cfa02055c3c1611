// The sets of slots the boosters act on, shared by the booster kinds.
#pragma once

#include <vector>

namespace chipfall {

class Slot;
class LevelRule;

namespace BoosterTargets {
/// Active slots whose colour is a physical colour.
std::vector<Slot*> PhysicalColored();
/// Active slots without a block whose colour is one of the six chip colours.
std::vector<Slot*> UnblockedChipColored();
/// Active slots whose colour is one of the six chip colours.
std::vector<Slot*> ChipColored();
/// The rule's class is one of the two that draw or tap groups of chips.
bool IsChainOrClickRule(const LevelRule* rule);
}  // namespace BoosterTargets

}  // namespace chipfall
