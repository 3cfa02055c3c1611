// Registers the special chips with the class factory.
#include "pieces/extra_chips/register_extra_chips.h"

#include "framework/content.h"
#include "pieces/extra_chips/pearl.h"

namespace chipfall {

void RegisterExtraChipPieces() {
  ClassFactory::Register<Pearl>("Pearl");
}

}  // namespace chipfall
