// Water: marks a slot whose chips the water reaction swallows each turn; never hit.
#pragma once

#include "board/piece_capabilities.h"
#include "board/slot_content.h"
#include "framework/content.h"

namespace chipfall {

class Water : public ISlotModifier, public INeedToBeSetup {
  CHIPFALL_LIVE_CLASS(Water)
 public:
  /// The splash shown when the water swallows a chip (template setting, may be empty).
  TemplateRef waveEffect;

  void Configure(Config& config) override;
  std::vector<std::string> GetAnimationNames() override { return {"Drop"}; }
  std::vector<std::string> GetSoundNames() override { return {"Drop"}; }
  void OnSetupByContentInfo(Slot* slot, SlotContent& info) override {}
  void OnSetup(Slot* slot) override {}
};

}  // namespace chipfall
