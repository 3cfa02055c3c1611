// The goal counter that shows a piece and how many of it are still to do.
#include "goals/piece_counter.h"

#include <algorithm>
#include <string>

namespace chipfall {

GoalCounter PieceCounter(const Template* piece, int left) {
  GoalCounter c;
  c.icon = GoalCounter::Icon::Piece;
  c.target = piece;
  c.count = std::max(0, left);
  c.text = std::to_string(c.count);
  c.done = left < 1;
  return c;
}

}  // namespace chipfall
