// The effect family's base: a short-lived board effect (a blast, a flight, a splash).
#include "board/effect.h"

namespace chipfall {

IEffect::~IEffect() = default;

}  // namespace chipfall
