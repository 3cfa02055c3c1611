// What the pieces may read of the chain being drawn, without knowing the rule that draws it.
#pragma once

#include <vector>

#include "framework/item_color.h"

namespace chipfall {

class LevelRule;
class Slot;

/// A rule whose player draws chains through the board: the chain and its colour.
class IChainState {
 public:
  virtual ~IChainState() = default;
  /// The chain's colour: Unknown while it is empty, Universal while all of it is universal.
  virtual ItemColor GetStackColor() const = 0;
  /// The slots of the chain being drawn, in drawing order.
  virtual const std::vector<Slot*>& ChainSlots() const = 0;

  /// The current session's rule when it draws chains; none otherwise.
  static IChainState* OfSession();
};

}  // namespace chipfall
