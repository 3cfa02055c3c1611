// Registers the chip classes (the simple chip, the line bombs and the square bombs).
#pragma once

namespace chipfall {

/// Makes SimpleChip, SimpleBomb, CrossBomb, GrayBomb and CrossGrayBomb known by class name.
void RegisterChipPieces();

}  // namespace chipfall
