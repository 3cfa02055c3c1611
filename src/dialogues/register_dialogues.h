// Registers the dialogue extension, its presentation objects and its action classes.
#pragma once

namespace chipfall {

void RegisterDialogueClasses();

}  // namespace chipfall
