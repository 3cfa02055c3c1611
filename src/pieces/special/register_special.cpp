// Registers the special chips with the class factory.
#include "pieces/special/register_special.h"

#include "framework/content.h"
#include "pieces/special/pearl.h"

namespace chipfall {

void RegisterSpecialPieces() {
  ClassFactory::Register<Pearl>("Pearl");
}

}  // namespace chipfall
