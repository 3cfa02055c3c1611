// The reaction family's bases: between-turn work of piece kinds and of pieces on the board.
#include "board/reaction.h"

namespace chipfall {

std::vector<Reaction*> Reaction::GetReactions() {
  return registered;
}

}  // namespace chipfall
