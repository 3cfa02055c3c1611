// Registers the chip classes (the simple chip, the line bombs and the square bombs).
#include "pieces/chips/register_chips.h"

#include "framework/content.h"
#include "pieces/chips/cross_bomb.h"
#include "pieces/chips/gray_bomb.h"
#include "pieces/chips/simple_bomb.h"
#include "pieces/chips/simple_chip.h"

namespace chipfall {

void RegisterChipPieces() {
  ClassFactory::Register<SimpleChip>("SimpleChip");
  ClassFactory::Register<SimpleBomb>("SimpleBomb");
  ClassFactory::Register<CrossBomb>("CrossBomb");
  ClassFactory::Register<GrayBomb>("GrayBomb");
  ClassFactory::Register<CrossGrayBomb>("CrossGrayBomb");
}

}  // namespace chipfall
