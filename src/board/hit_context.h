// One hit shared by the slots it reaches: why they were hit and which were hit together.
#pragma once

#include <memory>
#include <vector>

namespace chipfall {

class Slot;

enum class HitReason : int32_t { Unknown = 0, Matching = 1, BombExplosion = 2, Reaction = 3 };

/// One hit, shared by all the slots it reaches.
class HitContext {
 public:
  /// A context with no group; announces nothing.
  static std::shared_ptr<HitContext> Make(HitReason reason);
  /// A context for a group of slots; announced at once through Project::onHitSolution.
  static std::shared_ptr<HitContext> Make(std::vector<Slot*> group, HitReason reason);
  static std::shared_ptr<HitContext> Make(Slot* single, HitReason reason);

  /// The slots hit together; empty when `hasGroup` is false.
  std::vector<Slot*> group;
  bool hasGroup = false;
  HitReason reason = HitReason::Unknown;
};
using HitContextPtr = std::shared_ptr<HitContext>;

}  // namespace chipfall
