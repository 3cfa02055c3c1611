// Ice: a one-layer block around a chip, cracked by a match next to it or any hit on its slot.
#pragma once

#include <vector>

#include "board/next_to_match.h"
#include "board/piece_capabilities.h"
#include "board/reaction.h"
#include "board/slot_content.h"

namespace chipfall {

class Ice : public IBlock, public IDestroyable, public INeedToBeSetup {
  CHIPFALL_LIVE_CLASS(Ice)
 public:
  Ice() = default;
  Ice(const Ice& o) : IBlock(o) {}

  /// Some ice was destroyed since the ice reaction last looked (it reads and clears this).
  static inline thread_local bool crushed = false;

  void Initialize() override;
  void OnKill() override;
  Routine Destroying() override;
  int destroyReward() const override { return 1; }
  bool CanItContainChip() override { return true; }
  void OnSetupByContentInfo(Slot* slot, SlotContent& info) override {}
  void OnSetup(Slot* slot) override {}

 private:
  NextToMatch nextToMatch_;
};

/// After a spent move, ice creeps over the chip of one straight neighbour, unless ice was
/// destroyed since it last looked.
class IceReaction : public Reaction {
 public:
  int GetPriority() override { return 1; }
  ReactionType GetReactionType() override { return ReactionType::Move; }
  Routine React() override;
  /// The slots ice may creep onto next: straight neighbours of the iced slots holding a chip,
  /// in slot and side order, each once.
  static std::vector<Slot*> Candidates();
};

}  // namespace chipfall
