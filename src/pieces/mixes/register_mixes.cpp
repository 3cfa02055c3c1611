// Registers the bomb mixes with the class factory.
#include "pieces/mixes/register_mixes.h"

#include "framework/content.h"
#include "pieces/mixes/chip_mix.h"

namespace chipfall {

void RegisterMixPieces() {
  ClassFactory::Register<BigExplosionMix>("BigExplosionMix");
  ClassFactory::Register<CrossExplosionMix>("CrossExplosionMix");
  ClassFactory::Register<IMixableChipMix>("IMixableChipMix");
}

}  // namespace chipfall
