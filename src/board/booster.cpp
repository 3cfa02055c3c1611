// The booster family's base: a one-off player tool that acts on the board.
#include "board/booster.h"

namespace chipfall {

IBooster::~IBooster() = default;

}  // namespace chipfall
