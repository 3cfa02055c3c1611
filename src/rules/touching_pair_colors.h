// The colour choice of the rules under which two touching chips of one colour are a move.
#pragma once

#include <map>
#include <vector>

#include "board/level_rule.h"

namespace chipfall {

/// The chain and click rules' ColorGeneration. AllUnkonwn keeps the `colors` no straight
/// neighbour in `nears` matches (every such pair would already be a move); EvenSlots and
/// OddSlots pick one at random from `colors`, or from the neighbours' distinct colours when
/// `colors` is empty; any other type gives none.
std::vector<ItemColor> TouchingPairColors(const std::vector<ItemColor>& colors,
                                          const std::map<Side, ItemColor>& nears,
                                          LevelRule::GenerationType type);

}  // namespace chipfall
