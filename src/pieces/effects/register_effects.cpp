// Registers the effect classes with the class factory.
#include "pieces/effects/register_effects.h"

#include "framework/content.h"
#include "pieces/effects/node_effect.h"
#include "pieces/effects/particle_effect.h"
#include "pieces/effects/rocket_effect.h"

namespace chipfall {

// Binds effect types to text names in the class factory, each spelled like its type. The compiler
// does not compare the string with the template argument, so a renamed class keeps its old string.
void RegisterEffectPieces() {
  ClassFactory::Register<NodeEffect>("NodeEffect");
  ClassFactory::Register<CollectionEffect>("CollectionEffect");
  ClassFactory::Register<RocketEffect>("RocketEffect");
  ClassFactory::Register<ParticleEffect>("ParticleEffect");
  ClassFactory::Register<LineExplosionEffect>("LineExplosionEffect");
  ClassFactory::Register<AnimationEffect>("AnimationEffect");
}

}  // namespace chipfall
