// Registers the blocks with the class factory.
#include "pieces/blocks/register_blocks.h"

#include "board/reaction.h"
#include "framework/content.h"
#include "pieces/blocks/ice.h"
#include "pieces/blocks/lock_block.h"
#include "pieces/blocks/sandwich.h"
#include "pieces/blocks/shell.h"
#include "pieces/blocks/undead_blocker.h"

namespace chipfall {

// Ties each block class to the string name it is created by. The ice reaction goes into the
// separate Reaction registry, because it acts on the board and is not a piece.
void RegisterBlockPieces() {
  ClassFactory::Register<Ice>("Ice");
  ClassFactory::Register<LockBlock>("LockBlock");
  ClassFactory::Register<Sandwich>("Sandwich");
  ClassFactory::Register<UndeadBlocker>("UndeadBlocker");
  ClassFactory::Register<Shell>("Shell");
  Reaction::Register<IceReaction>("IceReaction");
}

}  // namespace chipfall
