// Registers the piece classes of every family under this folder with the class factory.
#include "pieces/register_pieces.h"

#include "pieces/blocks/register_blocks.h"
#include "pieces/chips/register_chips.h"
#include "pieces/modifiers/register_modifiers.h"
#include "pieces/special/register_special.h"

namespace chipfall {

void RegisterPieceClasses() {
  RegisterChipPieces();
  RegisterBlockPieces();
  RegisterModifierPieces();
  RegisterSpecialPieces();
}

}  // namespace chipfall
