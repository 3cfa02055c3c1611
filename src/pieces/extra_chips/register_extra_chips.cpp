// Registers the special chips with the class factory.
#include "pieces/extra_chips/register_extra_chips.h"

#include "board/reaction.h"
#include "framework/content.h"
#include "pieces/extra_chips/ingredient_chip.h"
#include "pieces/extra_chips/ingredient_reaction.h"
#include "pieces/extra_chips/pearl.h"

namespace chipfall {

void RegisterExtraChipPieces() {
  ClassFactory::Register<Pearl>("Pearl");
  ClassFactory::Register<IngredientChip>("IngredientChip");
  Reaction::Register<IngredientReaction>("IngredientReaction");
}

}  // namespace chipfall
