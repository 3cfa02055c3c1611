// Registers the special chips with the class factory.
#include "pieces/extra_chips/register_extra_chips.h"

#include "board/reaction.h"
#include "framework/content.h"
#include "pieces/extra_chips/dynamite.h"
#include "pieces/extra_chips/ingredient_chip.h"
#include "pieces/extra_chips/ingredient_reaction.h"
#include "pieces/extra_chips/lava_chip.h"
#include "pieces/extra_chips/life_buoy_chip.h"
#include "pieces/extra_chips/pearl.h"
#include "pieces/extra_chips/stone_chip.h"

namespace chipfall {

void RegisterExtraChipPieces() {
  ClassFactory::Register<Pearl>("Pearl");
  // Dynamite, stones, lava and life buoys, with the reactions that turn them between moves.
  ClassFactory::Register<Dynamite>("Dynamite");
  ClassFactory::Register<StoneChip>("StoneChip");
  ClassFactory::Register<LavaChip>("LavaChip");
  ClassFactory::Register<LifeBuoyChip>("LifeBuoyChip");
  Reaction::Register<LavaChipReaction>("LavaChipReaction");
  Reaction::Register<DynamiteReaction>("DynamiteReaction");
  ClassFactory::Register<IngredientChip>("IngredientChip");
  Reaction::Register<IngredientReaction>("IngredientReaction");
}

}  // namespace chipfall
