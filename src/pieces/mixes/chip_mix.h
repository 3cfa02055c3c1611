// Bomb mixes: the short-lived pieces two swapped bombs turn into, replacing both blasts with
// one combined effect that holds the board while it plays.
#pragma once

#include "board/bomb_mix.h"
#include "board/piece_capabilities.h"
#include "board/slot_content.h"
#include "framework/live_content.h"
#include "pieces/chips/cross_bomb.h"
#include "presentation/content_animator.h"
#include "presentation/content_sound.h"

namespace chipfall {

/// Base of the mixes: Prepare reads the two chips, Activate starts the mix's life.
class IChipMix : public ILiveContent, public IMixPiece {
 public:
  ContentAnimator animator;
  ContentSound sound;
  /// Shown where the mix happens (may be empty).
  TemplateRef mixEffect;

  void Configure(Config& config) override;
  void OnKill() override;
  virtual void OnCreateDestroyingEffect(ILiveContent* effect) {}
  virtual Routine Destroying() = 0;
  void Activate() override;

 protected:
  /// The mix's life: the gravity lock, the effect, Destroying to its end, then removal.
  Routine Process();
};

/// Two rings of hits around the slot dropped on, then the two pieces' rewards as one score.
class BigExplosionMix : public IChipMix {
  CHIPFALL_LIVE_CLASS(BigExplosionMix)
 public:
  int2 position;
  ItemColor color = ItemColor::Unknown;
  int score = 0;

  static constexpr float pushRadius = 8;
  static constexpr float pushForce = 60;
  /// Pause after each ring, seconds.
  static constexpr double ringDelay = 0.1;

  void Prepare(IChip* first, IChip* second) override;
  Routine Destroying() override;
};

/// The rays of a line bomb from the slot dropped on, without its own slot.
class CrossExplosionMix : public IChipMix, public LineBombPattern {
  CHIPFALL_LIVE_CLASS(CrossExplosionMix)
 public:
  int2 position;
  ItemColor color = ItemColor::Unknown;

  static constexpr float mixPushRadius = 4;
  static constexpr float mixPushForce = 20;

  void Configure(Config& config) override;
  void Prepare(IChip* first, IChip* second) override;
  Routine Destroying() override;
  void OnCreateDestroyingEffect(ILiveContent* effect) override;
};

/// Runs the mixing logic of one of the two chips (the higher priority; the chip dropped on
/// among equals) with the other one as its partner.
class IMixableChipMix : public IChipMix {
  CHIPFALL_LIVE_CLASS(IMixableChipMix)
 public:
  IMixableChipMix() = default;
  /// A copy (of the template) starts without a logic.
  IMixableChipMix(const IMixableChipMix& o) : IChipMix(o) {}
  Routine logic;

  void Prepare(IChip* first, IChip* second) override;
  Routine Destroying() override;
  bool NeedsMixablePiece() const override { return true; }
};

}  // namespace chipfall
