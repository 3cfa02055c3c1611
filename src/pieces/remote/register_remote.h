// Registers the remote bombs (node bombs and the rocket) with the class factory.
#pragma once

namespace chipfall {

/// Makes NodeBomb, ColoredNodeBomb, NodeGrayBomb and RocketChip known by class name, and the
/// rocket's reservations known to the class-wide resets.
void RegisterRemotePieces();

}  // namespace chipfall
