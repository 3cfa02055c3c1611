// Registers the special chips with the class factory.
#pragma once

namespace chipfall {

void RegisterExtraChipPieces();

}  // namespace chipfall
