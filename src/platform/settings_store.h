// The device's stored key-value settings: text values by key, with delete and flush.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace chipfall {

/// A store that cannot be opened or read (not a database, corrupt, unreadable folder).
class SettingsStoreError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// One change of a write: the value to store under `key`, or none to delete the key.
struct SettingsChange {
  std::string key;
  std::optional<std::string> value;
};

/// Text values by key. A write either lands whole or leaves the old value.
class ISettingsStore {
 public:
  virtual ~ISettingsStore() = default;

  virtual std::optional<std::string> Get(std::string_view key) = 0;
  virtual bool Has(std::string_view key) { return Get(key).has_value(); }
  virtual void Set(std::string_view key, std::string_view value) = 0;
  virtual void Delete(std::string_view key) = 0;
  /// Pushes written values to their final place on the device.
  virtual void Flush() = 0;
  /// Applies the changes, in order, as one write: a store that can, lands all of them or none.
  /// The default applies them one by one.
  virtual void Write(const std::vector<SettingsChange>& changes);

  /// The stored value read as a decimal integer; `defaultValue` when absent or not a number.
  int GetInt(std::string_view key, int defaultValue = 0);
  void SetInt(std::string_view key, int value);

  /// Set on a store that stands in for a saved game that could not be opened: nothing written
  /// to it outlives the run, and the player is told so on screen.
  struct Unsaved {
    /// Where the saved game lies, left exactly as it was.
    std::string untouchedFile;
    /// Why it could not be opened.
    std::string reason;
  };
  std::optional<Unsaved> unsaved;
};

/// Keeps everything in memory: tests and simulation threads.
class MemorySettingsStore : public ISettingsStore {
 public:
  std::optional<std::string> Get(std::string_view key) override;
  bool Has(std::string_view key) override;
  void Set(std::string_view key, std::string_view value) override;
  void Delete(std::string_view key) override;
  void Flush() override { ++flushCount_; }
  void Write(const std::vector<SettingsChange>& changes) override;
  /// How many times Write was called.
  int writeCount() const { return writeCount_; }

  /// How many times Flush was called (lets tests see that a change was pushed out).
  int flushCount() const { return flushCount_; }
  const std::map<std::string, std::string, std::less<>>& values() const { return values_; }

 private:
  std::map<std::string, std::string, std::less<>> values_;
  int flushCount_ = 0;
  int writeCount_ = 0;
};

/// While it lives, every write to this thread's store is collected; when it ends they are
/// applied as one write (and flushed when any caller flushed), so a kill in between leaves all
/// of them or none. Reads see the collected values. Batches nest: the outermost one writes.
class SettingsBatch {
 public:
  SettingsBatch();
  ~SettingsBatch();
  SettingsBatch(const SettingsBatch&) = delete;
  SettingsBatch& operator=(const SettingsBatch&) = delete;
};

/// The device's settings as game code sees them, one store per thread.
class Settings {
 public:
  /// The current store of this thread; an empty MemorySettingsStore until SetMain.
  static ISettingsStore& main();
  /// Makes `store` the current one of this thread (null restores a fresh memory store);
  /// returns the previous one.
  static std::unique_ptr<ISettingsStore> SetMain(std::unique_ptr<ISettingsStore> store);
};

}  // namespace chipfall
