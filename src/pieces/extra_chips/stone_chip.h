// The stone: a colourless chip that never matches and breaks when a chip next to it goes in a
// match, or when any hit reaches its slot.
#pragma once

#include "board/next_to_match.h"
#include "board/piece_capabilities.h"
#include "board/slot_content.h"

namespace chipfall {

class StoneChip : public IChip,
                  public IDestroyable,
                  public IGeneratedWithProbability,
                  public IStone {
  CHIPFALL_LIVE_CLASS(StoneChip)
 public:
  StoneChip() = default;
  StoneChip(const StoneChip& o) : IChip(o) {}

  void Initialize() override;
  void OnKill() override;
  Routine Destroying() override;
  int destroyReward() const override { return 1; }

 private:
  NextToMatch nextToMatch_;
};

}  // namespace chipfall
