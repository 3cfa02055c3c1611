// The rocket: a coloured chip that flies to the slot that matters most to the open goals;
// mixed, it sends node strikes to the best plain chips (four with another rocket).
#pragma once

#include <utility>
#include <vector>

#include "board/piece_capabilities.h"
#include "board/reaction.h"
#include "board/slot_content.h"
#include "pieces/colored_piece.h"

namespace chipfall {

class RocketChip : public ColoredPiece<IChip>,
                   public IBomb,
                   public virtual IDestroyable,
                   public INeedToBeSetup,
                   public IMixable {
  CHIPFALL_LIVE_CLASS(RocketChip)
 public:
  int mixingPriority = 0;
  /// Shown where the rocket lands (may be empty).
  TemplateRef reachedTheTargetEffect;
  /// The strike sent to each target of a mix.
  TemplateRef mixingNodeEffect;
  /// Slots some rocket or rocket strike has chosen and not yet hit; no rocket picks them. Emptied
  /// after every resolution and at the start of every session.
  static inline thread_local std::vector<Slot*> stack;

  /// The rocket is in flight (the front end draws it above the board).
  bool flying = false;
  /// Empties the reservations after every resolution, so no slot stays reserved by a strike
  /// that was lost on the way.
  class RocketChipStackCleaner : public Reaction {
   public:
    int GetPriority() override { return 0; }
    ReactionType GetReactionType() override { return ReactionType::Match; }
    Routine React() override;
  };

  /// Most targets a rocket mixed with a rocket takes.
  static constexpr int mixedTargets = 4;

  void Configure(Config& config) override;
  void Explode() override;
  Routine Destroying() override;
  int destroyReward() const override { return 3; }
  int GetMixingLogicPriority() override { return mixingPriority; }
  Routine Mixing(IChip* secondChip) override;
  void OnSetupByContentInfo(Slot* slot, SlotContent& info) override;
  void OnSetup(Slot* slot) override;

  /// Every slot the rocket may take, with the open goals' value of it, in board order. With
  /// `any` false only plain chips (chips that are not bombs) qualify.
  std::vector<std::pair<Slot*, int>> FindTargets(bool any);
  /// Takes the best of the candidates (the first among equals) out of the list.
  static Slot* TakeBest(std::vector<std::pair<Slot*, int>>& candidates);
  static void Release(Slot* slot);
  static bool Reserved(const Slot* slot);

 private:
  /// The flight of the rocket itself to `target` (none: it lands where it stands).
  Routine Fly(Slot* target);
};

}  // namespace chipfall
