// Node bombs: one strike to every slot of a colour (or, mixed with another node bomb, to every
// destructible slot); mixed with a bomb, the strikes plant that bomb on plain chips.
#pragma once

#include <vector>

#include "board/piece_capabilities.h"
#include "board/slot_content.h"
#include "pieces/colored_piece.h"

namespace chipfall {

class NodeBomb : public IChip, public IBomb, public virtual IDestroyable, public IMixable {
  CHIPFALL_LIVE_CLASS(NodeBomb)
 public:
  /// Decides whose mixing logic runs when two mixable pieces mix (higher wins).
  int mixingPriority = 0;
  /// The strike sent to each target.
  TemplateRef rocketEffect;
  /// The colour struck; decided each time the bomb fires.
  ItemColor targetColor = ItemColor::Unknown;

  /// Seconds between a planted bomb's strike landing and the bomb going off.
  static constexpr double plantedDelay = 0.3;

  void Configure(Config& config) override;
  /// Nothing to save: a plain node bomb decides its colour when it fires.
  void Serialize(pugi::xml_node element) override {}
  void Deserialize(pugi::xml_node element, SlotContent& slotContent) override {}
  /// Hits its own slot without a context, which starts its destroying.
  void Explode() override;
  Routine Destroying() override;
  int destroyReward() const override { return 5; }
  int GetMixingLogicPriority() override { return mixingPriority; }
  /// Launches the strikes (the pass ends at once; they land on their own).
  Routine Mixing(IChip* secondChip) override;
  /// The slots struck when mixed with `secondChip` (none: fired by a hit).
  virtual std::vector<Slot*> GetTargets(IChip* secondChip);
};

/// A node bomb with a colour of its own: it matches like a chip and strikes its colour.
class ColoredNodeBomb : public ColoredPiece<NodeBomb>, public INeedToBeSetup {
  CHIPFALL_LIVE_CLASS(ColoredNodeBomb)
 public:
  void OnSetupByContentInfo(Slot* slot, SlotContent& info) override;
  void OnSetup(Slot* slot) override;
};

/// A node bomb that always strikes its own target colour and never takes part in a match: its
/// colour reads Unknown, and writing a colour sets the target colour.
class NodeGrayBomb : public NodeBomb, public IColored, public INeedToBeSetup {
  CHIPFALL_LIVE_CLASS(NodeGrayBomb)
 public:
  /// The colour this bomb strikes (tints it too).
  ItemColor grayTargetColor = ItemColor::Unknown;

  void Configure(Config& config) override;
  void Serialize(pugi::xml_node element) override;
  void Deserialize(pugi::xml_node element, SlotContent& slotContent) override;
  std::vector<Slot*> GetTargets(IChip* secondChip) override;
  ItemColor color() const override { return ItemColor::Unknown; }
  void SetColor(ItemColor value) override { grayTargetColor = value; }
  void OnSetupByContentInfo(Slot* slot, SlotContent& info) override;
  void OnSetup(Slot* slot) override;
};

}  // namespace chipfall
