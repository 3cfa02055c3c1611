// Water: marks a slot whose chips the water reaction swallows each turn; never hit.
#include "pieces/modifiers/water.h"

#include "framework/config.h"

namespace chipfall {

void Water::Configure(Config& c) {
  ISlotModifier::Configure(c);
  c.Value("waveEffect", waveEffect);
}

}  // namespace chipfall
