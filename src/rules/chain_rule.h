// The chain rule: the player draws a path through straight neighbours of one colour and
// releases it to destroy it, the last drawn slot first.
#pragma once

#include <map>
#include <vector>

#include "board/chain_state.h"
#include "board/level_rule.h"
#include "framework/item_color.h"
#include "presentation/line.h"
#include "rules/chain_moves.h"

namespace chipfall {

class Slot;

class MatchChainRule : public LevelRule, public IChainState {
  CHIPFALL_LIVE_CLASS(MatchChainRule)
 public:
  /// Long chains released one after another since the last ordinary chain (saved).
  int longLineTrick = 0;
  /// The drawn chain's polyline; its looks come from the rule's template.
  Line line;
  /// The chain length at which a chain becomes long and marks every piece of its colour.
  int maxStackSize = 7;
  /// A chain is being drawn.
  bool filling = false;
  ItemColor stackColor = ItemColor::Unknown;
  /// The chain, in drawing order.
  std::vector<Slot*> slot_stack;

  void Configure(Config& config) override;
  void Initialize() override;
  void OnKill() override;
  Routine SessionModes(PlayingMode mode) override;
  void Control(bool isBegan, bool isPress, bool isOverUI, float2 point) override;
  /// Some active slot has a straight neighbour of a matching colour: a chain of two.
  bool IsThereAnyMoves() override;
  /// There are never ready matches under this rule.
  bool IsThereAnySolutions() override { return false; }
  std::vector<ItemColor> ColorGeneration(const std::vector<ItemColor>& colors,
                                         const std::map<Side, ItemColor>& nears,
                                         GenerationType type) override;
  void Serialize(pugi::xml_node element) override;
  void Deserialize(pugi::xml_node element) override;
  void CheckTemplate(std::vector<std::string>& problems) const override;

  ItemColor GetStackColor() const override { return stackColor; }
  const std::vector<Slot*>& ChainSlots() const override { return slot_stack; }

  /// Waiting for the player: the session plays, no chip is busy.
  bool CanIWait() const;
  void StartFillingStack();
  void AddSlotToStack(Slot* slot);
  /// The marks: a long chain presses every piece of its colour, a shorter one none but its own.
  void OnStackSizeChanged();
  void ReleaseStack();
  Routine ReleaseStackRoutine();
  /// The line through the slots still to be destroyed (the chain while it is drawn).
  void UpdateStackLine();
  void OnAllTargetsIsReached();
  /// A released chain is still being destroyed.
  bool releasing() const { return releasing_; }
  /// The slots the line runs through now.
  const std::vector<Slot*>& lineSlots() const { return filling ? slot_stack : released_; }

  /// Chains the player could draw now (see FindChainMoves).
  std::vector<ChainMove> FindMoves() const;

 private:
  /// A chain that is not consumed: marks, chain, line and background dropped (and with them a
  /// lock's pending chain damage, which only a consumed chain sets).
  void DropChain();
  void TintBackground(size_t length);
  /// The released chain's slots not yet hit (the release's own copy of the chain).
  std::vector<Slot*> released_;
  bool releasing_ = false;
};

}  // namespace chipfall
