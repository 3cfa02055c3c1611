// Registers the remote bombs (node bombs and the rocket) with the class factory.
#include "pieces/remote/register_remote.h"

#include "framework/content.h"
#include "pieces/remote/node_bomb.h"
#include "pieces/remote/rocket_chip.h"

namespace chipfall {

void RegisterRemotePieces() {
  ClassFactory::Register<NodeBomb>("NodeBomb");
  ClassFactory::Register<ColoredNodeBomb>("ColoredNodeBomb");
  ClassFactory::Register<NodeGrayBomb>("NodeGrayBomb");
  ClassFactory::Register<RocketChip>("RocketChip");
  Reaction::Register<RocketChip::RocketChipStackCleaner>("RocketChip.RocketChipStackCleaner");
}

}  // namespace chipfall
