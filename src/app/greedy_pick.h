// The greedy bots' choice among the moves of a search: the highest value, ties broken at random.
#pragma once

#include <cstddef>
#include <vector>

#include "framework/urandom.h"

namespace chipfall {

/// The index of the move of the highest `value(move)` among `moves` (never empty); among equal
/// ones, in search order, the one `random` draws.
template <class Move, class Value>
size_t GreedyPick(const std::vector<Move>& moves, Value value, URandom& random) {
  int best = value(moves.front());
  int ties = 0;
  for (const Move& m : moves) {
    const int v = value(m);
    if (v > best) {
      best = v;
      ties = 0;
    }
    ties += v == best ? 1 : 0;
  }
  int pick = random.Range(0, ties - 1);
  for (size_t i = 0; i < moves.size(); ++i)
    if (value(moves[i]) == best && pick-- == 0) return i;
  return 0;
}

}  // namespace chipfall
