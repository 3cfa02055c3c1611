// Drawing of the click rule's helpers: the badge of the bomb a tapped group would leave, on
// every piece of that group while the game waits for the player.
#pragma once

#include "app/view/board_layout.h"
#include "platform/canvas.h"

namespace chipfall {

/// Badges over the pieces that show a helper; nothing under other rules.
void DrawClickHelpers(Canvas& canvas, const BoardLayout& layout, double time, float alpha);

}  // namespace chipfall
