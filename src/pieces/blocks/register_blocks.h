// Registers the blocks with the class factory.
#pragma once

namespace chipfall {

void RegisterBlockPieces();

}  // namespace chipfall
