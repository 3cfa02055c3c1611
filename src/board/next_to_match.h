// The rule by which blocks and stones take a hit when a chip next to them goes in a match.
#pragma once

#include <functional>
#include <memory>

#include "board/hit_context.h"
#include "board/slot_content.h"

namespace chipfall {

/// A colourless stone: its breaking never cracks ice.
class IStone {
 public:
  virtual ~IStone() = default;
};

/// Listens for chips about to be destroyed and hits its owner's slot when one of them went in a
/// match (a hit with the reason Matching) near enough. One match hits the owner once, however
/// many of its chips touch it: the chips of one match share a hit context.
class NextToMatch {
 public:
  /// Which destroyed chips concern the owner: the chip, and the slot it stood in.
  using Filter = std::function<bool(ISlotContent* chip, Slot* at)>;

  /// Starts listening on behalf of `owner` (subscribed under that owner).
  void Listen(ISlotContent* owner, Filter concerns);
  void Stop();

  /// A chip went in a match (or a strike that hits as one) and is not a stone.
  static bool IsMatchedChip(const ISlotContent* piece);
  /// `at` is the slot `own` or one of its four straight neighbours.
  static bool Touches(const Slot* own, const Slot* at);

 private:
  void OnPrepareToDestroy(ISlotContent* piece);
  ISlotContent* owner_ = nullptr;
  Filter concerns_;
  /// The match that last hit the owner.
  std::weak_ptr<HitContext> last_;
};

}  // namespace chipfall
