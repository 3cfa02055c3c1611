// The dynamite: a coloured chip with a countdown of moves; any hit defuses it, a count that runs
// out loses the level.
#pragma once

#include <string>
#include <vector>

#include "board/piece_capabilities.h"
#include "board/reaction.h"
#include "board/slot_content.h"
#include "framework/ranges.h"
#include "pieces/colored_piece.h"
#include "pieces/layered_piece.h"

namespace chipfall {

class Dynamite : public LayeredPiece<ColoredPiece<IChip>>, public IGeneratedWithProbability {
  CHIPFALL_LIVE_CLASS(Dynamite)
 public:
  /// The most moves a count may have.
  static constexpr int kMostLayers = 99;
  /// A count of moves below this shows the warning.
  static constexpr int kWarningBelow = 4;

  /// The count of a dynamite made during play, both ends included (setting "randomLayerRange").
  IntRange randomLayerRange{5, 10};
  /// Shown where the count runs out (may be empty).
  TemplateRef explosionEffect;
  /// The warning look is on (the count is below kWarningBelow); set with the count.
  bool warning = false;
  /// Times Explosion has run (the drawing shakes after it).
  int explosions = 0;

  void Configure(Config& config) override;
  std::vector<std::string> GetAnimationNames() override;
  /// Any hit that reaches it destroys it, whatever its count.
  int Hit(const HitContextPtr& context) override;
  void OnChangeLayer(int layer) override;
  int GetLayerCount() override { return kMostLayers; }
  int destroyLayerReward() const override { return 0; }
  int destroyReward() const override { return 1; }
  Routine Destroying() override;
  /// Colour and count from the level entry (or the saved session, where a count may be 0).
  void OnSetupByContentInfo(Slot* slot, SlotContent& info) override;
  /// Made in play: a colour of the session and a count drawn from randomLayerRange.
  void OnSetup(Slot* slot) override;
  /// The count ran out: pushes the chips around and shows the explosion. The dynamite stays.
  void Explosion();
};

/// Counts every dynamite on the board down after a spent move; one that reaches zero spends
/// every remaining move, so the level is lost at the goal check.
class DynamiteReaction : public Reaction {
 public:
  int GetPriority() override { return 200; }
  ReactionType GetReactionType() override { return ReactionType::Move; }
  Routine React() override;
};

}  // namespace chipfall
