// Floating score numbers shown where points were earned; the front end draws them.
#pragma once

#include <vector>

#include "framework/item_color.h"
#include "platform/vec.h"

namespace chipfall {

class ScoreEffect {
 public:
  struct Entry {
    /// Board position, board units.
    float3 position;
    int score;
    ItemColor color;
    float scale;
    /// Game time at which it appeared.
    double born;
  };
  /// How long a floating score stays, seconds.
  static constexpr double lifetime = 0.9;

  /// Shows `score` at `position` (nothing for 0 or less).
  static void ShowScore(const float3& position, int score, ItemColor color, float scale);
  /// The scores still floating now.
  static const std::vector<Entry>& Active();
  static void Clear();
};

}  // namespace chipfall
