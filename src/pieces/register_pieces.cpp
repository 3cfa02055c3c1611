// Registers the piece classes of this folder with the class factory.
#include "pieces/register_pieces.h"

#include "framework/content.h"
#include "pieces/cross_bomb.h"
#include "pieces/effects/register_effects.h"
#include "pieces/mixes/register_mixes.h"
#include "pieces/remote/register_remote.h"
#include "pieces/gray_bomb.h"
#include "pieces/simple_bomb.h"
#include "pieces/simple_chip.h"

namespace chipfall {

void RegisterPieceClasses() {
  ClassFactory::Register<SimpleChip>("SimpleChip");
  ClassFactory::Register<SimpleBomb>("SimpleBomb");
  ClassFactory::Register<CrossBomb>("CrossBomb");
  ClassFactory::Register<GrayBomb>("GrayBomb");
  ClassFactory::Register<CrossGrayBomb>("CrossGrayBomb");
  RegisterRemotePieces();
  RegisterMixPieces();
  RegisterEffectPieces();
}

}  // namespace chipfall
