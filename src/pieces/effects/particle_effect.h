// Visual bursts: a particle burst of fixed duration, the rays of a line explosion, and an
// effect that plays one animation clip.
#pragma once

#include "board/effect.h"

namespace chipfall {

/// Complete once its particles have died out.
class ParticleEffect : public IEffect {
  CHIPFALL_LIVE_CLASS(ParticleEffect)
 public:
  /// Seconds from the start to the death of the last particle.
  float duration = 0.4f;
  /// Game time at which the effect is complete.
  double deathTime = 0;
  /// Seed of the burst's particle layout (drawn by the presentation, not the game's random).
  uint32_t seed = 0;

  void Configure(Config& config) override;
  void Launch() override;
  bool IsComplete() override;
};

/// A particle burst with one ray per direction in `sides`.
class LineExplosionEffect : public ParticleEffect {
  CHIPFALL_LIVE_CLASS(LineExplosionEffect)
 public:
  /// Sets the rays' directions (the first turns the effector, each further one copies it).
  void SetSides(const std::vector<Side>& rays) { sides = rays; }
};

/// Plays the clip "Effect"; complete when the animator plays nothing.
class AnimationEffect : public IEffect {
  CHIPFALL_LIVE_CLASS(AnimationEffect)
 public:
  static constexpr const char* clipName = "Effect";
  void Launch() override;
  bool IsComplete() override { return !animator.IsPlaying(); }
};

}  // namespace chipfall
