// The list of the game's piece drawings.
#pragma once

namespace chipfall {

class PieceDrawingTable;

/// Adds the drawing of every piece kind.
void RegisterPieceDrawings(PieceDrawingTable& table);

}  // namespace chipfall
