// The layered-piece base: the layer count with its save, restore and level set-up, and the plain
// layer-down and destroying cues.
#pragma once

#include <pugixml.hpp>
#include <string>
#include <vector>

#include "board/piece_capabilities.h"
#include "board/placement_check.h"
#include "board/slot_content.h"
#include "level/slot_content.h"
#include "pieces/layer_setting.h"

namespace chipfall {

/// A piece built on `Base` (IBlock, ISlotModifier or a coloured one of them) that loses a layer
/// per hit it takes. The most layers a level may give it is its GetLayerCount(). Pieces with more
/// state of their own override what differs and call these first where they add to them.
template <class Base>
class LayeredPiece : public Base,
                     public ILayered,
                     public IDestroyable,
                     public INeedToBeSetup,
                     public IPlacementCheck {
 public:
  int _layer = 1;

  /// Saves what the base saves, then the layers as the "layer" attribute.
  void Serialize(pugi::xml_node element) override {
    Base::Serialize(element);
    LayerSetting::Write(element, _layer);
  }
  /// Restores what the base restores, then the saved "layer" into the "layer" parameter.
  void Deserialize(pugi::xml_node element, SlotContent& slotContent) override {
    Base::Deserialize(element, slotContent);
    LayerSetting::Restore(element, slotContent, this->ClassName());
  }
  int layer() const override { return _layer; }
  void SetLayer(int value) override { _layer = value; }
  void OnChangeLayer(int) override { this->PlayCue("LayerDown"); }
  Routine Destroying() override {
    this->PlayCue("Destroying");
    while (this->animator.IsPlaying("Destroying")) co_yield Wait::Frame;
  }
  /// The layer count lies in 1..GetLayerCount().
  std::vector<std::string> CheckPlacement(const SlotContent& info, int2,
                                          const LevelDesign&) override {
    return PlacementCheck::Layers(info, GetLayerCount());
  }
  void OnSetupByContentInfo(Slot*, SlotContent& info) override {
    TakeLayersOf(info, GetLayerCount());
  }
  void OnSetup(Slot*) override {}

 protected:
  /// Takes the level entry's "layer" when it lies in 1..most; otherwise the piece is left out
  /// (logged) and this returns false.
  bool TakeLayersOf(SlotContent& info, int most) {
    auto l = LayerSetting::Read(*this, info, most);
    if (l) _layer = *l;
    return l.has_value();
  }
};

}  // namespace chipfall
