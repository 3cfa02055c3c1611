// What `chipfall check` needs to know about the game's classes and scene files.
#pragma once

#include "app/check_command.h"

namespace chipfall {

/// Registers the game's classes and returns hooks that know pieces, rules, bonuses, goals,
/// extensions and every manager of the scene configuration.
CheckHooks DefaultCheckHooks();

}  // namespace chipfall
