// Registers the piece classes of every family under this folder with the class factory.
#include "pieces/register_pieces.h"

#include "pieces/blocks/register_blocks.h"
#include "pieces/chips/register_chips.h"
#include "pieces/effects/register_effects.h"
#include "pieces/extra_chips/register_extra_chips.h"
#include "pieces/mixes/register_mixes.h"
#include "pieces/modifiers/register_modifiers.h"
#include "pieces/remote/register_remote.h"

namespace chipfall {

void RegisterPieceClasses() {
  RegisterChipPieces();
  RegisterRemotePieces();
  RegisterMixPieces();
  RegisterEffectPieces();
  RegisterBlockPieces();
  RegisterModifierPieces();
  RegisterExtraChipPieces();
}

}  // namespace chipfall
