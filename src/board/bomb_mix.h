// The bomb-mix family's bases: the table entry naming two bombs that mix, and the mix piece.
#pragma once

#include <string>

#include "framework/content.h"

namespace chipfall {

class IChip;

/// A mix piece made when two bombs of a known pair are swapped onto each other.
class IMixPiece {
 public:
  virtual ~IMixPiece() = default;
  virtual void Prepare(IChip* first, IChip* second) = 0;
  virtual void Activate() = 0;
};

/// Unordered pair of bomb template names that mix, and the mix made from them.
struct BombMix {
  TemplateRef firstBomb;
  TemplateRef secondBomb;
  TemplateRef mix;
  /// The two names, in either order, are this entry's pair.
  bool Matches(const std::string& a, const std::string& b) const;
};

}  // namespace chipfall
