// Visual bursts: a particle burst of fixed duration, the rays of a line explosion, and an
// effect that plays one animation clip.
#include "pieces/effects/particle_effect.h"

#include <cmath>

#include "framework/config.h"
#include "platform/game_time.h"

namespace chipfall {

void ParticleEffect::Configure(Config& c) {
  IEffect::Configure(c);
  c.Value("duration", duration);
  if (!(duration >= 0) || !std::isfinite(duration)) {
    c.Fail("setting \"duration\": a burst cannot last less than 0 s");
    duration = 0;
  }
}

void ParticleEffect::Launch() {
  sound.Play("Destroying");
  // The layout only decides how the burst looks; the game's random sequence is left alone.
  float3 p = worldPosition();
  seed = static_cast<uint32_t>(std::lround(p.x * 977.0f) * 31 + std::lround(p.y * 613.0f));
  deathTime = GameTime::time() + duration;
}

bool ParticleEffect::IsComplete() {
  return GameTime::time() >= deathTime;
}

void AnimationEffect::Launch() {
  animator.Play(clipName);
}

}  // namespace chipfall
