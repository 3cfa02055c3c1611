// Registers the bomb mixes with the class factory.
#pragma once

namespace chipfall {

/// Makes BigExplosionMix, CrossExplosionMix and IMixableChipMix known by class name.
void RegisterMixPieces();

}  // namespace chipfall
