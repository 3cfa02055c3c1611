// The screen background behind the board, tinted towards the colour of the chain being drawn.
#pragma once

#include "platform/color.h"

namespace chipfall {

/// The screen background's colour, faded over `delay` seconds of unscaled time towards a target.
class ColoredBackground {
 public:
  /// The background's resting colour (clear: the screen's own background shows).
  Color emptyColor{1.0f, 1.0f, 1.0f, 0.0f};
  /// Seconds a fade takes.
  float delay = 0.3f;
  Color currentColor = emptyColor;
  Color targetColor = emptyColor;
  /// Unscaled time at which the current fade began.
  double actionTime = -1e9;

  /// The scene's background (one per thread, like the other scene managers).
  static ColoredBackground& main();

  /// Fades from the present colour to `power` of the way from emptyColor to `color`.
  void SetTargetColor(Color color, float power);
  void SetEmpty();
  /// The colour shown now.
  Color color() const;
  /// Back to the resting colour at once.
  void Reset();
};

}  // namespace chipfall
