// The colourless square bomb of the click rule: after a short pause it hits the eight slots around.
#pragma once

#include "board/piece_capabilities.h"
#include "board/slot_content.h"

namespace chipfall {

class GrayBomb : public IChip,
                 public IBomb,
                 public virtual IDestroyable,
                 public ILevelRuleExclusive {
  CHIPFALL_LIVE_CLASS(GrayBomb)
 public:
  /// Nothing to save: the bomb has no state of its own.
  void Serialize(pugi::xml_node element) override {}
  void Deserialize(pugi::xml_node element, SlotContent& slotContent) override {}
  /// Hits its own slot without a context, which starts its destroying.
  void Explode() override;
  Routine Destroying() override;
  int destroyReward() const override { return 3; }
  /// Belongs to click-rule levels only.
  bool IsCompatibleWith(LevelRule* rule) override;

  /// Pause between the start of the blast and its hits, seconds.
  static constexpr double hitDelay = 0.1;
};

/// True for the click rule, the only rule the colourless bombs belong to.
bool IsClickRule(const LevelRule* rule);

}  // namespace chipfall
