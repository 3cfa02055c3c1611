// Registers the piece classes of every family under this folder with the class factory.
#pragma once

namespace chipfall {

/// Makes every piece class known by class name, one family after another.
void RegisterPieceClasses();

}  // namespace chipfall
