// Opening the saved game, with a memory store standing in for one that cannot be opened.
#include "app/saved_game.h"

#include <filesystem>

#include "platform/data_dir.h"
#include "platform/log.h"
#include "platform/settings_store.h"
#include "platform/sqlite_settings_store.h"

namespace chipfall {

std::unique_ptr<ISettingsStore> OpenSavedGame(const std::string& dataDir) {
  std::filesystem::path dir = dataDir.empty() ? DefaultDataDir() : std::filesystem::path(dataDir);
  try {
    return SqliteSettingsStore::OpenInDir(dir);
  } catch (const std::exception& e) {
    // The file is left exactly as it is; this run keeps its progress in memory only, and the
    // player is told so on screen.
    Log::Error(std::string("The saved game cannot be opened, playing without saving: ") + e.what());
    auto store = std::make_unique<MemorySettingsStore>();
    store->unsaved =
        ISettingsStore::Unsaved{(dir / SqliteSettingsStore::kFileName).string(), e.what()};
    return store;
  }
}

}  // namespace chipfall
