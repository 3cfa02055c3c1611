// Swaps written as text ("x,y,dir ..."), as the run and shot commands take them.
#pragma once

#include <string>
#include <vector>

#include "framework/grid.h"

namespace chipfall {

/// One swap of a move list; `error` says why the token is not a move (empty when it is).
struct ParsedMove {
  int2 from;
  Side side = Side::Null;
  std::string text;
  std::string error;
};

/// Splits on white space; each token is "x,y,dir" with dir right, up, left or down.
std::vector<ParsedMove> ParseMoves(const std::string& text);
/// "right", "up", "left", "down" ("?" for other sides).
const char* MoveDirectionName(Side side);

}  // namespace chipfall
