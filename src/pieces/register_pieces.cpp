// Registers the piece classes of this folder with the class factory.
#include "pieces/register_pieces.h"

#include "framework/content.h"
#include "pieces/blocks/register_blocks.h"
#include "pieces/cross_bomb.h"
#include "pieces/gray_bomb.h"
#include "pieces/modifiers/register_modifiers.h"
#include "pieces/simple_bomb.h"
#include "pieces/simple_chip.h"
#include "pieces/special/register_special.h"

namespace chipfall {

void RegisterPieceClasses() {
  ClassFactory::Register<SimpleChip>("SimpleChip");
  ClassFactory::Register<SimpleBomb>("SimpleBomb");
  ClassFactory::Register<CrossBomb>("CrossBomb");
  ClassFactory::Register<GrayBomb>("GrayBomb");
  ClassFactory::Register<CrossGrayBomb>("CrossGrayBomb");
  RegisterBlockPieces();
  RegisterModifierPieces();
  RegisterSpecialPieces();
}

}  // namespace chipfall
