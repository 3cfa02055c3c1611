// Drawing of a level's dialogue: the darkened board outside the allowed slots, the slot
// outline, the pointing hand, the characters and the speech bubble.
#pragma once

#include "app/view/board_layout.h"
#include "platform/canvas.h"

namespace chipfall {

/// What goes over the board: the shade outside the slots that take input, the outline of the
/// highlighted slots and the hand. Does nothing when no dialogue shows any of them.
void DrawDialogueBoard(Canvas& canvas, const BoardLayout& layout, double time);

/// The characters in the bottom corners of `screen` and the speech bubble above them; `unit`
/// is the screen's logical-pixel scale.
void DrawDialogueOverlay(Canvas& canvas, RectF screen, float unit, double time);

/// A speech bubble waits for a tap: the board takes no input until it gets one.
bool DialogueWaitsForTap();
/// Gives the waiting bubble its tap.
void TapDialogue();

}  // namespace chipfall
