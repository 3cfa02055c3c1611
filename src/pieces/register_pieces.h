// Registers the piece classes of this folder with the class factory.
#pragma once

namespace chipfall {

/// Makes SimpleChip, SimpleBomb, CrossBomb, GrayBomb and CrossGrayBomb known by class name.
void RegisterPieceClasses();

}  // namespace chipfall
