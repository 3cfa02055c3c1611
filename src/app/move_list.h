// Player actions written as text ("x,y,dir tap:3,4 ..."), as the run and shot commands take them.
#pragma once

#include <string>
#include <vector>

#include "app/player_action.h"

namespace chipfall {

/// One action of a move list; `error` says why the token is not an action (empty when it is).
struct ParsedMove {
  PlayerAction action;
  std::string text;
  std::string error;
};

/// Splits on white space; each token is one action (see ParseAction).
std::vector<ParsedMove> ParseMoves(const std::string& text);

}  // namespace chipfall
