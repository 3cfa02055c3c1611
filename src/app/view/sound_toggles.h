// The music and sound-effect switches shown over the map and on the Pause page.
#pragma once

#include "app/view/button_builder.h"
#include "platform/canvas.h"

namespace chipfall {

/// Two round switches from `at` rightwards, `size` across each, `gap` apart; buttons "music"
/// and "effects" flip them.
void DrawSoundToggles(Canvas& canvas, ButtonBuilder& buttons, Vec2 at, float size, float gap);

}  // namespace chipfall
