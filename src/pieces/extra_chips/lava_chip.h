// Lava: a stone that spreads over a neighbouring chip after each move in which no lava broke,
// and that, swapped onto another chip, blasts its surroundings and throws lava across the board.
#pragma once

#include <vector>

#include "board/piece_capabilities.h"
#include "board/reaction.h"
#include "framework/content.h"
#include "pieces/extra_chips/stone_chip.h"

namespace chipfall {

class Slot;

class LavaChip : public StoneChip, public IMixable {
  CHIPFALL_LIVE_CLASS(LavaChip)
 public:
  LavaChip() = default;
  LavaChip(const LavaChip& o) : StoneChip(o), rocketEffect(o.rocketEffect) {}

  /// Some lava finished its destroying since the lava reaction last looked (it reads and
  /// clears this). Outlives the session, like the game keeps it from level to level.
  static thread_local bool crushed;
  /// The push of a lava mix (board units, force).
  static constexpr float kMixPushRadius = 5, kMixPushForce = 60;
  /// A lava mix turns this many chips into lava, the last end excluded.
  static constexpr int kLeastThrown = 3, kThrownBelow = 9;

  /// The strike that carries lava to a new slot (setting "rocketEffect", may be empty: the lava
  /// then lands at once).
  TemplateRef rocketEffect;

  void Configure(Config& config) override;
  void OnEndDestroying() override;
  int GetMixingLogicPriority() override { return 10; }
  /// Blasts the eight slots around, then throws lava onto 3 to 8 chips of the board.
  Routine Mixing(IChip* secondChip) override;

  /// Slots a lava mix from `own` may throw lava onto: no block, a destroyable chip that is not
  /// lava and not going already, neither of the mixed slots.
  static std::vector<Slot*> ThrowTargets(const Slot* own, const Slot* second);
  /// Lava replaces the chip of the slot (nothing when no lava template is registered).
  static void PlaceLava(Slot* slot);
};

/// After a spent move, lava spreads onto one straight neighbour's chip, unless lava was
/// destroyed since it last looked.
class LavaChipReaction : public Reaction {
 public:
  int GetPriority() override { return 0; }
  ReactionType GetReactionType() override { return ReactionType::Move; }
  Routine React() override;
  /// The chips lava may spread onto next: straight neighbours of the lava slots, in slot and
  /// side order, each once.
  static std::vector<Slot*> Candidates();
};

}  // namespace chipfall
