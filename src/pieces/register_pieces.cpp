// Registers the piece classes of every family under this folder with the class factory.
#include "pieces/register_pieces.h"

#include "pieces/chips/register_chips.h"

namespace chipfall {

void RegisterPieceClasses() {
  RegisterChipPieces();
}

}  // namespace chipfall
