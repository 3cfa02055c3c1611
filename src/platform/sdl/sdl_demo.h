// A small manual demo of the SDL layer: shapes, text, input and sound in a window.
#pragma once

#include "platform/canvas.h"
#include "platform/pointer_input.h"

namespace chipfall::sdl {

/// Draws the demo picture for the given time and pointer onto any canvas.
void DrawDemoScene(Canvas& canvas, float seconds, const PointerState& pointer);
/// Opens the window, draws the demo scene and plays a sound on every click; Escape quits.
/// Returns a process exit code.
int RunSdlDemo();

}  // namespace chipfall::sdl
