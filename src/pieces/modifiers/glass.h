// Glass: up to three layers under a chip; every hit on its slot cracks one.
#pragma once

#include "board/piece_capabilities.h"
#include "board/placement_check.h"
#include "board/slot_content.h"

namespace chipfall {

class Glass : public ISlotModifier,
              public ILayered,
              public IDestroyable,
              public IGoalExclusive,
              public INeedToBeSetup,
              public IPlacementCheck {
  CHIPFALL_LIVE_CLASS(Glass)
 public:
  static constexpr int maxLayers = 3;
  int _layer = 1;

  void Serialize(pugi::xml_node element) override;
  void Deserialize(pugi::xml_node element, SlotContent& slotContent) override;
  int GetLayerCount() override { return maxLayers; }
  int layer() const override { return _layer; }
  void SetLayer(int value) override { _layer = value; }
  void OnChangeLayer(int layer) override;
  int destroyLayerReward() const override { return 0; }
  Routine Destroying() override;
  int destroyReward() const override { return 3; }
  /// Glass belongs to levels that collect it.
  bool IsCompatibleWithGoal(ILevelGoal* goal) override;
  std::vector<std::string> CheckPlacement(const SlotContent& info, int2 position,
                                          const LevelDesign& design) override {
    return PlacementCheck::Layers(info, maxLayers);
  }
  void OnSetupByContentInfo(Slot* slot, SlotContent& info) override;
  void OnSetup(Slot* slot) override {}
};

}  // namespace chipfall
