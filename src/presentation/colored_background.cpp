// The screen background behind the board, tinted towards the colour of the chain being drawn.
#include "presentation/colored_background.h"

#include "platform/class_reset.h"
#include "platform/game_time.h"

namespace chipfall {
namespace {

// The colour is worked out from the clock whenever it is asked for, so a fade needs no ticking.
thread_local ColoredBackground background;

const ClassReset::Registrar kReset{"ColoredBackground.main", ResetWhen::NewWorld,
                                   reset_order::kFacts, [] { background = ColoredBackground{}; }};

}  // namespace

ColoredBackground& ColoredBackground::main() {
  return background;
}

void ColoredBackground::SetTargetColor(Color c, float power) {
  // Must come before the target and start time change, since color() reads both; a fade begun
  // midway through another then starts without a jump.
  currentColor = color();
  targetColor = Color::Lerp(emptyColor, c, power);
  actionTime = GameTime::unscaledTime();
}

void ColoredBackground::SetEmpty() {
  currentColor = color();
  targetColor = emptyColor;
  actionTime = GameTime::unscaledTime();
}

Color ColoredBackground::color() const {
  double now = GameTime::unscaledTime();
  // The delay test also guards the division. With delay 0.3, 0.15 seconds in gives the halfway
  // blend.
  if (delay > 0 && now <= actionTime + delay)
    return Color::Lerp(currentColor, targetColor, static_cast<float>((now - actionTime) / delay));
  return targetColor;
}

void ColoredBackground::Reset() {
  currentColor = targetColor = emptyColor;
  actionTime = -1e9;
}

}  // namespace chipfall
