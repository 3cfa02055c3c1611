// The saved game in the browser: a folder kept in IndexedDB (emscripten's IDBFS).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/settings_store.h"

namespace chipfall::web {

/// The folder the saves live in inside the program's file system.
inline constexpr const char* kSavesDir = "/saves";

/// Mounts kSavesDir on IndexedDB and loads what the browser kept there; `done` runs once that
/// finished, with an empty text, or with why the browser's storage cannot be used (the folder
/// then works for this run only).
void LoadSaves(std::function<void(const std::string& error)> done);
/// Copies the folder to IndexedDB. A copy asked for while one runs follows it, so the last
/// write always lands; asking many times in a row makes at most two copies.
void StoreSaves();
/// Copies in flight or waiting (for tests and the page's checks).
int PendingSaveCopies();

/// A store that copies the saves folder to IndexedDB after every write it passes on.
class SyncedSettingsStore : public ISettingsStore {
 public:
  explicit SyncedSettingsStore(std::unique_ptr<ISettingsStore> inner);

  std::optional<std::string> Get(std::string_view key) override { return inner_->Get(key); }
  bool Has(std::string_view key) override { return inner_->Has(key); }
  void Set(std::string_view key, std::string_view value) override;
  void Delete(std::string_view key) override;
  void Write(const std::vector<SettingsChange>& changes) override;
  void Flush() override;

 private:
  std::unique_ptr<ISettingsStore> inner_;
};

}  // namespace chipfall::web
