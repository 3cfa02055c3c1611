// Drawing of the live board: slot tiles, walls, chips, bombs, their effects and floating scores.
#pragma once

#include <vector>

#include "app/view/board_layout.h"
#include "app/view/pieces/piece_drawing.h"
#include "board/slot_content.h"
#include "platform/canvas.h"

namespace chipfall {

/// Destroying shrinks and fades the piece while its "Destroying" clip plays; "Awake" grows it
/// in; "Landing" squashes it a little; a flashing (hinted) chip pulses.
PieceLook LookOf(ISlotContent& piece, double time);

/// Draws one piece centred on a screen point, `radius` its half cell size, by the drawing
/// table (PieceDrawings). Pieces the board does not show (generators) draw nothing. `from`:
/// the template a prototype stands for (goal icons), so its look is found.
void DrawPiece(Canvas& canvas, ISlotContent& piece, Vec2 center, float radius,
               const PieceLook& look, const Template* from = nullptr);

/// The parts of the board that change only with its shape: the framing, slot tiles and walls.
void DrawBoardBase(Canvas& canvas, const BoardLayout& layout, float alpha = 1.0f);
/// The screen area DrawBoardBase draws in, in whole logical pixels.
RectF BoardBaseArea(const BoardLayout& layout);
/// Numbers that change whenever DrawBoardBase would draw something else.
std::vector<float> BoardBaseSignature(const BoardLayout& layout, float alpha = 1.0f);
/// What goes over the base: pressed slots, pieces and floating scores.
void DrawBoardContents(Canvas& canvas, const BoardLayout& layout, double time, float alpha = 1.0f);

/// The board framing of the layout, the tiles of every slot in the session's active area,
/// walls, pieces and floating scores. Does nothing without a board.
void DrawBoard(Canvas& canvas, const BoardLayout& layout, double time, float alpha = 1.0f);

/// The world-space bounds of the active slots, board units (the area's bounds without slots).
BoardBounds ActiveBoardBounds();

}  // namespace chipfall
