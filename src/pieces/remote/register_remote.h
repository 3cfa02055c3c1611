// Registers the remote bombs (node bombs and the rocket) with the class factory.
#pragma once

namespace chipfall {

/// Makes NodeBomb, ColoredNodeBomb, NodeGrayBomb and RocketChip known by class name, and the
/// rocket's reservation cleaner known to the reactions.
void RegisterRemotePieces();

}  // namespace chipfall
