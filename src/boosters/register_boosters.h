// Registers the booster classes with the class factory.
#pragma once

namespace chipfall {

void RegisterBoosterClasses();

}  // namespace chipfall
