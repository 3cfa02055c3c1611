// Drawing of the board effects: strikes flying with their node lines and trails, bursts, rays
// of line bombs, mix blasts and the pictures of collected pieces on their way to the counters.
#pragma once

#include "app/view/board_layout.h"
#include "platform/canvas.h"

namespace chipfall {

/// Every live effect of the board, each by its template's look (its class without one).
void DrawEffects(Canvas& canvas, const BoardLayout& layout, double time, float alpha = 1.0f);

}  // namespace chipfall
