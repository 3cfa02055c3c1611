// Dirt: up to three layers under a chip, cleaned only by a group hit that also reaches a
// cleaner slot (one with no dirt, or with thinner dirt).
#pragma once

#include "board/buried_pieces.h"
#include "board/hit_context.h"
#include "board/piece_capabilities.h"
#include "board/placement_check.h"
#include "board/slot_content.h"

namespace chipfall {

class Dirt : public ISlotModifier,
             public ILayered,
             public IDestroyable,
             public INeedToBeSetup,
             public ICoveringLayer,
             public IPlacementCheck {
  CHIPFALL_LIVE_CLASS(Dirt)
 public:
  Dirt() = default;
  Dirt(const Dirt& o) : ISlotModifier(o), _layer(o._layer) {}

  /// The most layers level data may give.
  static constexpr int maxLayers = 3;

  int _layer = 1;
  /// Cleanings granted and not yet applied; consumed by the next Hit.
  int clean = 0;

  void Initialize() override;
  void OnKill() override;
  /// Applies the granted cleanings; any other hit leaves the dirt as it is.
  int Hit(const HitContextPtr& context) override;
  void Serialize(pugi::xml_node element) override;
  void Deserialize(pugi::xml_node element, SlotContent& slotContent) override;
  int layer() const override { return _layer; }
  void SetLayer(int value) override { _layer = value; }
  void OnChangeLayer(int layer) override;
  int destroyLayerReward() const override { return 0; }
  int GetLayerCount() override { return maxLayers; }
  Routine Destroying() override;
  int destroyReward() const override { return 3; }
  std::vector<std::string> CheckPlacement(const SlotContent& info, int2 position,
                                          const LevelDesign& design) override {
    return PlacementCheck::Layers(info, maxLayers);
  }
  void OnSetupByContentInfo(Slot* slot, SlotContent& info) override;
  void OnSetup(Slot* slot) override {}

  /// A group hit was announced: cleans one layer when the group reaches this dirt and a
  /// cleaner slot.
  void OnHitSolution(const HitContextPtr& context);
};

}  // namespace chipfall
