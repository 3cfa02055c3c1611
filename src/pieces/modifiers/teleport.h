// A teleport: while the board refills, moves the settled chip of its slot to its target slot,
// at most one chip every `delay` seconds.
#pragma once

#include <vector>

#include "board/piece_capabilities.h"
#include "board/placement_check.h"
#include "board/slot_content.h"

namespace chipfall {

class Teleport : public ISlotModifier, public INeedToBeSetup, public IPlacementCheck {
  CHIPFALL_LIVE_CLASS(Teleport)
 public:
  Teleport() = default;
  Teleport(const Teleport& o) : ISlotModifier(o), delay(o.delay) {}

  /// The exit slot and its coordinate.
  Slot* target = nullptr;
  int2 target_postion;
  /// Game time of the last check that passed the timer.
  double lastTime = -10.0;
  /// Seconds between two teleports (setting "delay").
  float delay = 0.15f;

  void Configure(Config& config) override;
  void Serialize(pugi::xml_node element) override;
  void Deserialize(pugi::xml_node element, SlotContent& slotContent) override;
  /// Reads "target"; a teleport without a target slot (or onto its own slot) leaves itself out.
  void OnSetupByContentInfo(Slot* slot, SlotContent& info) override;
  void OnSetup(Slot* slot) override {}
  /// A target that is a slot other than its own, and no loop of falls and teleports through it
  /// that no generator feeds (chips would go round it for ever).
  std::vector<std::string> CheckPlacement(const SlotContent& info, int2 position,
                                          const LevelDesign& design) override;
  /// Moves the chip into the target slot when it may go there.
  void TeleportChip(IChip* chip, Slot* to);

 private:
  Routine FrameCheck();
  /// The board is refilling: the only time a teleport works.
  static bool Refilling();
  void Check();
  /// Chips this teleport moved during the current refill: each passes at most once, so chips
  /// going round a loop of teleports and falls come to rest.
  std::vector<Ref<SceneObject>> moved_;
  WakeSignal wake_;
};

}  // namespace chipfall
