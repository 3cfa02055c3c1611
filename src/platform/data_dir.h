// Where the player's data (the settings store) lives on this machine.
#pragma once

#include <filesystem>

namespace chipfall {

/// $XDG_DATA_HOME/chipfall when that is set to an absolute path, else ~/.local/share/chipfall.
/// Nothing is created here; the settings store creates the folder when it opens.
std::filesystem::path DefaultDataDir();

}  // namespace chipfall
