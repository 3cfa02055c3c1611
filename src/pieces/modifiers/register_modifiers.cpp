// Registers the slot modifiers with the class factory.
#include "pieces/modifiers/register_modifiers.h"

#include "board/reaction.h"
#include "framework/content.h"
#include "pieces/modifiers/dirt.h"
#include "pieces/modifiers/glass.h"
#include "pieces/modifiers/gummy_bear.h"
#include "pieces/modifiers/ingredient_holder.h"
#include "pieces/modifiers/teleport.h"
#include "pieces/modifiers/water.h"
#include "pieces/modifiers/water_reaction.h"

namespace chipfall {

// Binds class names to the types created for them. Water needs both registries: the Water piece
// marks a slot and goes to the class factory, while WaterReaction, which swallows the chips, is a
// pass and goes to Reaction.
void RegisterModifierPieces() {
  ClassFactory::Register<Dirt>("Dirt");
  ClassFactory::Register<Glass>("Glass");
  ClassFactory::Register<Water>("Water");
  ClassFactory::Register<Teleport>("Teleport");
  ClassFactory::Register<IngredientHolder>("IngredientHolder");
  ClassFactory::Register<GummyBear>("GummyBear");
  Reaction::Register<WaterReaction>("WaterReaction");
}

}  // namespace chipfall
