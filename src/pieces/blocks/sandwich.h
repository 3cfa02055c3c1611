// A stack of layers filling its slot (no chip inside), peeled by hits and by matches next to it.
#pragma once

#include "board/next_to_match.h"
#include "board/piece_capabilities.h"
#include "board/placement_check.h"
#include "board/slot_content.h"

namespace chipfall {

class Sandwich : public IBlock,
                 public ILayered,
                 public IDestroyable,
                 public INeedToBeSetup,
                 public IPlacementCheck {
  CHIPFALL_LIVE_CLASS(Sandwich)
 public:
  Sandwich() = default;
  Sandwich(const Sandwich& o) : IBlock(o), layers(o.layers), _layer(o._layer) {}

  /// How many layers the template draws (setting "layers"): the most a level may give.
  int layers = 3;
  int _layer = 1;

  void Configure(Config& config) override;
  void Initialize() override;
  void OnKill() override;
  void Serialize(pugi::xml_node element) override;
  void Deserialize(pugi::xml_node element, SlotContent& slotContent) override;
  int layer() const override { return _layer; }
  void SetLayer(int value) override { _layer = value; }
  void OnChangeLayer(int layer) override;
  int destroyLayerReward() const override { return 1; }
  int GetLayerCount() override { return layers; }
  Routine Destroying() override;
  int destroyReward() const override { return 3; }
  bool CanItContainChip() override { return false; }
  std::vector<std::string> CheckPlacement(const SlotContent& info, int2 position,
                                          const LevelDesign& design) override {
    return PlacementCheck::Layers(info, layers);
  }
  void OnSetupByContentInfo(Slot* slot, SlotContent& info) override;
  void OnSetup(Slot* slot) override {}

 private:
  NextToMatch nextToMatch_;
};

}  // namespace chipfall
