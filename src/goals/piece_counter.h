// The goal counter that shows a piece and how many of it are still to do.
#pragma once

#include "board/goal_counter.h"

namespace chipfall {

/// A Piece counter of `piece` with `left` still to do: reads the count (never below 0) and is
/// done once nothing is left.
GoalCounter PieceCounter(const Template* piece, int left);

}  // namespace chipfall
