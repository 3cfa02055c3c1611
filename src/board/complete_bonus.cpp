// The completion-bonus base: what happens with the moves left when a level is won.
#include "board/complete_bonus.h"

namespace chipfall {

CompleteBonus::~CompleteBonus() = default;

}  // namespace chipfall
