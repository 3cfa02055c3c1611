// What `chipfall check` needs to know about the game's classes and scene files.
#pragma once

#include "app/check_command.h"

namespace chipfall {

/// Registers the game's classes and returns hooks that know pieces, rules, bonuses, goals,
/// extensions and every manager of the scene configuration.
CheckHooks DefaultCheckHooks();

/// The level part alone: what the game's level loading checks every level with (the template
/// families are looked up in the registry in use when a level is checked).
LevelCheckHooks DefaultLevelCheckHooks();

}  // namespace chipfall
