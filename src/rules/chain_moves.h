// The chains a player of the chain rule could draw on the current board, for bots and hints.
#pragma once

#include <vector>

#include "framework/grid.h"
#include "framework/item_color.h"

namespace chipfall {

/// One chain to draw: its slots in drawing order (straight neighbours, one colour).
struct ChainMove {
  std::vector<int2> slots;
  ItemColor color = ItemColor::Unknown;
  /// The move's value: the slots its release hits (every piece of its colour for a long chain)
  /// and the lock layers it takes off (three chips' worth each: the locks are a level's goal).
  int potencial = 0;
};

/// One long path through every group of two or more interactive slots of one colour (universal
/// pieces join every colour's groups), in the order of the active slots. A chain of
/// `maxStackSize` or more is valued by the pieces of its colour it would mark.
std::vector<ChainMove> FindChainMoves(int maxStackSize);

}  // namespace chipfall
