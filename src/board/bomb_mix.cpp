// The bomb-mix family's bases: the table entry naming two bombs that mix, and the mix piece.
#include "board/bomb_mix.h"

namespace chipfall {

bool BombMix::Matches(const std::string& a, const std::string& b) const {
  return (firstBomb.name == a && secondBomb.name == b) ||
         (firstBomb.name == b && secondBomb.name == a);
}

}  // namespace chipfall
