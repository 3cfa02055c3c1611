// The player's saved game: the settings store of the data folder, or a stand-in that says why.
#pragma once

#include <memory>
#include <string>

namespace chipfall {

class ISettingsStore;

/// The saved game of the data folder (DefaultDataDir() when empty). One that cannot be opened
/// (not a database, damaged, its table missing) is left untouched: a memory store stands in,
/// marked `unsaved` with the file's path, so the player learns that progress is not saved.
std::unique_ptr<ISettingsStore> OpenSavedGame(const std::string& dataDir);

}  // namespace chipfall
