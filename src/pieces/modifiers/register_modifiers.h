// Registers the slot modifiers with the class factory.
#pragma once

namespace chipfall {

void RegisterModifierPieces();

}  // namespace chipfall
