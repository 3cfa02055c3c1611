// The ordinary coloured chip: the default content of a new slot, worth one point when destroyed.
#pragma once

#include "board/piece_capabilities.h"
#include "board/slot_content.h"

namespace chipfall {

class SimpleChip : public IChip,
                   public IColored,
                   public IDestroyable,
                   public IDefaultSlotContent,
                   public INeedToBeSetup,
                   public IShuffled {
  CHIPFALL_LIVE_CLASS(SimpleChip)
 public:
  /// Colour of the template before set-up (setting "color"); then the chip's own colour.
  ItemColor _color = ItemColor::Unknown;

  void Configure(Config& config) override;
  void Serialize(pugi::xml_node element) override;
  void Deserialize(pugi::xml_node element, SlotContent& slotContent) override;
  ItemColor color() const override { return _color; }
  void SetColor(ItemColor value) override { _color = value; }
  Routine Destroying() override;
  int destroyReward() const override { return 1; }
  bool CanBeSetInNewSlot(const LevelDesign& design, const SlotSettings& slot) override {
    return true;
  }
  void OnSetupByContentInfo(Slot* slot, SlotContent& info) override;
  /// A chip made in play always takes a random colour of the session palette.
  void OnSetup(Slot* slot) override;
};

}  // namespace chipfall
