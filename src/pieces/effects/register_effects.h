// Registers the effect classes with the class factory.
#pragma once

namespace chipfall {

/// Makes NodeEffect, CollectionEffect, RocketEffect, ParticleEffect, LineExplosionEffect and
/// AnimationEffect known by class name.
void RegisterEffectPieces();

}  // namespace chipfall
