// The device's settings kept in one SQLite file, every write durable once it returns.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/settings_store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace chipfall {

/// One `kv` table in WAL mode with synchronous=FULL. Opening creates the folder and the file
/// when missing; a file that is not a database or is corrupt is refused (SettingsStoreError
/// naming the path) and left exactly as it is. A failed read throws SettingsStoreError; a failed
/// write is logged as an error and leaves the old value.
class SqliteSettingsStore : public ISettingsStore {
 public:
  /// File name used inside a data folder.
  static constexpr const char* kFileName = "settings.db";

  explicit SqliteSettingsStore(std::filesystem::path file);
  ~SqliteSettingsStore() override;
  SqliteSettingsStore(const SqliteSettingsStore&) = delete;
  SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

  /// The store kept as `kFileName` inside `dataDir`.
  static std::unique_ptr<SqliteSettingsStore> OpenInDir(const std::filesystem::path& dataDir);

  std::optional<std::string> Get(std::string_view key) override;
  bool Has(std::string_view key) override;
  void Set(std::string_view key, std::string_view value) override;
  void Delete(std::string_view key) override;
  /// Every change in one transaction: a kill or a failure leaves all of them or none.
  void Write(const std::vector<SettingsChange>& changes) override;
  /// A passive WAL checkpoint: committed values are copied into the main file.
  void Flush() override;

  const std::filesystem::path& file() const { return file_; }

 private:
  void Close();
  bool HasTable(const char* name);
  int64_t CountOf(const char* query);
  [[noreturn]] void Fail(const std::string& what);
  std::string LastError() const;

  std::filesystem::path file_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* get_ = nullptr;
  sqlite3_stmt* set_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
};

}  // namespace chipfall
