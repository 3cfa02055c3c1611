// Registers every live class of the game with the class factory (once per process).
#pragma once

namespace chipfall {

void RegisterAllClasses();

}  // namespace chipfall
