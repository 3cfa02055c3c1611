// The mix table's entries and the interface of the mix pieces two swapped bombs turn into.
#pragma once

#include <string>
#include <vector>

#include "framework/content.h"

namespace chipfall {

class IChip;

/// A mix piece made when two bombs of a known pair are swapped onto each other.
class IMixPiece {
 public:
  virtual ~IMixPiece() = default;
  /// Called once, before Activate: `first` is the dragged chip, `second` the one dropped on.
  virtual void Prepare(IChip* first, IChip* second) = 0;
  virtual void Activate() = 0;
  /// The mix runs the mixing logic of one of its pieces, so one of them must be mixable.
  virtual bool NeedsMixablePiece() const { return false; }
};

/// Unordered pair of bomb template names that mix, and the mix made from them.
struct BombMix {
  TemplateRef firstBomb;
  TemplateRef secondBomb;
  TemplateRef mix;
  /// Where the entry was read ("FILE:LINE"; empty when made in code).
  std::string where;
  bool Matches(const std::string& a, const std::string& b) const {
    return (firstBomb.name == a && secondBomb.name == b) ||
           (firstBomb.name == b && secondBomb.name == a);
  }
  /// Problems of the entries whose templates are known but cannot mix: a mix that is not a
  /// mix piece, a piece that is not a chip, or a mix needing a mixable piece where neither is.
  static std::vector<std::string> Check(const std::vector<BombMix>& table,
                                        const std::string& owner);
};

}  // namespace chipfall
