// The device's settings kept in one SQLite file, every write durable once it returns.
#include "platform/sqlite_settings_store.h"

#include <sqlite3.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include "platform/log.h"

namespace chipfall {
namespace {

/// Binds text without copying; the caller keeps `text` alive until the statement is reset.
int BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
  // A null pointer would bind SQL NULL, so an empty view still gets a real (empty) text.
  const char* data = text.data() != nullptr ? text.data() : "";
  return sqlite3_bind_text(stmt, index, data, static_cast<int>(text.size()), SQLITE_STATIC);
}

/// Resets a statement and drops its bindings when the call is done with it.
struct StatementReset {
  sqlite3_stmt* stmt;
  ~StatementReset() {
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
  }
};

/// Why `file` must not be handed to SQLite, or nothing when it is missing, empty, or starts
/// with an SQLite header and holds at least the first page that header describes.
std::optional<std::string> RefusalReason(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return std::nullopt;
  auto size = std::filesystem::file_size(file, ec);
  if (ec) return "cannot read: " + ec.message();
  if (size == 0) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::string("cannot read the file");
  unsigned char header[100] = {};
  in.read(reinterpret_cast<char*>(header), sizeof header);
  static constexpr char kMagic[] = "SQLite format 3";  // 16 bytes with the closing NUL
  if (in.gcount() != static_cast<std::streamsize>(sizeof header) ||
      std::memcmp(header, kMagic, sizeof kMagic) != 0) {
    return std::string("not a database (left untouched)");
  }
  // Bytes 16-17: the page size, big-endian, with 1 standing for 65536.
  std::uintmax_t pageSize = (header[16] << 8) | header[17];
  if (pageSize == 1) pageSize = 65536;
  if (pageSize < 512 || size < pageSize) return std::string("truncated database (left untouched)");
  return std::nullopt;
}

}  // namespace

SqliteSettingsStore::SqliteSettingsStore(std::filesystem::path file) : file_(std::move(file)) {
  std::error_code ec;
  auto folder = file_.parent_path();
  if (!folder.empty()) {
    std::filesystem::create_directories(folder, ec);
    if (ec) {
      throw SettingsStoreError("settings store " + file_.string() + ": cannot create folder " +
                               folder.string() + ": " + ec.message());
    }
  }
  if (std::filesystem::exists(file_, ec) && !std::filesystem::is_regular_file(file_, ec)) {
    throw SettingsStoreError("settings store " + file_.string() + ": not a regular file");
  }
  // SQLite takes any file shorter than one page for an empty database and writes over it, so
  // a non-empty file must start with the database header before SQLite sees it. An empty file
  // is what a kill right after creating a new store leaves; that one is fine to fill.
  if (auto reason = RefusalReason(file_)) {
    throw SettingsStoreError("settings store " + file_.string() + ": " + *reason);
  }

  int rc =
      sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) Fail("cannot open");
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, 2000);

  // Read the whole file before anything could write to it: a file that is not a database, or a
  // damaged one, must stay exactly as it is for the caller to decide about.
  {
    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr) != SQLITE_OK) {
      Fail("not a database or corrupt (left untouched)");
    }
    std::string verdict;
    int step = sqlite3_step(check);
    if (step == SQLITE_ROW) {
      const unsigned char* text = sqlite3_column_text(check, 0);
      verdict = text != nullptr ? reinterpret_cast<const char*>(text) : "";
    }
    std::string error = step == SQLITE_ROW ? "" : LastError();
    sqlite3_finalize(check);
    if (step != SQLITE_ROW) {
      Close();
      throw SettingsStoreError("settings store " + file_.string() +
                               ": not a database or corrupt (left untouched): " + error);
    }
    if (verdict != "ok") {
      Close();
      throw SettingsStoreError("settings store " + file_.string() +
                               ": corrupt (left untouched): " + verdict);
    }
  }

  // Looked at before anything (the journal mode included) writes to the file.
  const bool hasTable = HasTable("kv");
  if (!hasTable &&
      (CountOf("SELECT count(*) FROM sqlite_master") > 0 || CountOf("PRAGMA page_count") > 1)) {
    Close();
    throw SettingsStoreError("settings store " + file_.string() +
                             ": the table \"kv\" is missing (left untouched)");
  }

  {
    sqlite3_stmt* mode = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA journal_mode=WAL", -1, &mode, nullptr) != SQLITE_OK) {
      Fail("cannot set the journal mode");
    }
    std::string result;
    if (sqlite3_step(mode) == SQLITE_ROW) {
      const unsigned char* text = sqlite3_column_text(mode, 0);
      result = text != nullptr ? reinterpret_cast<const char*>(text) : "";
    }
    sqlite3_finalize(mode);
    if (result != "wal") {
      Log::Warning("settings store " + file_.string() + ": journal mode is '" + result +
                   "', not WAL");
    }
  }
  // Not kept in the file, so it has to be set on every open. FULL makes a returned write
  // survive a kill or power loss.
  if (sqlite3_exec(db_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr) != SQLITE_OK) {
    Fail("cannot set synchronous mode");
  }
  // The table is made only in a new, empty database. A database that holds other tables but
  // not this one (renamed or dropped) is someone else's or damaged: starting a new profile in
  // it would hide the player's progress, so it is refused and left as it is.
  if (!hasTable) {
    if (sqlite3_exec(db_, "CREATE TABLE kv(key TEXT PRIMARY KEY, value TEXT) WITHOUT ROWID",
                     nullptr, nullptr, nullptr) != SQLITE_OK) {
      Fail("cannot create the table");
    }
  }
  if (sqlite3_prepare_v2(db_, "SELECT value FROM kv WHERE key = ?1", -1, &get_, nullptr) !=
          SQLITE_OK ||
      sqlite3_prepare_v2(db_,
                         "INSERT INTO kv(key, value) VALUES(?1, ?2) "
                         "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                         -1, &set_, nullptr) != SQLITE_OK ||
      sqlite3_prepare_v2(db_, "DELETE FROM kv WHERE key = ?1", -1, &delete_, nullptr) !=
          SQLITE_OK) {
    Fail("unexpected table layout");
  }
}

bool SqliteSettingsStore::HasTable(const char* name) {
  sqlite3_stmt* q = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1", -1,
                         &q, nullptr) != SQLITE_OK)
    Fail("cannot read the schema");
  sqlite3_bind_text(q, 1, name, -1, SQLITE_STATIC);
  bool found = sqlite3_step(q) == SQLITE_ROW;
  sqlite3_finalize(q);
  return found;
}

int64_t SqliteSettingsStore::CountOf(const char* query) {
  sqlite3_stmt* q = nullptr;
  if (sqlite3_prepare_v2(db_, query, -1, &q, nullptr) != SQLITE_OK) Fail("cannot read the schema");
  int64_t n = sqlite3_step(q) == SQLITE_ROW ? sqlite3_column_int64(q, 0) : 0;
  sqlite3_finalize(q);
  return n;
}

SqliteSettingsStore::~SqliteSettingsStore() {
  Close();
}

std::unique_ptr<SqliteSettingsStore> SqliteSettingsStore::OpenInDir(
    const std::filesystem::path& dataDir) {
  return std::make_unique<SqliteSettingsStore>(dataDir / kFileName);
}

void SqliteSettingsStore::Close() {
  sqlite3_finalize(get_);
  sqlite3_finalize(set_);
  sqlite3_finalize(delete_);
  get_ = set_ = delete_ = nullptr;
  if (db_ != nullptr) sqlite3_close_v2(db_);
  db_ = nullptr;
}

std::string SqliteSettingsStore::LastError() const {
  return db_ != nullptr ? sqlite3_errmsg(db_) : "out of memory";
}

void SqliteSettingsStore::Fail(const std::string& what) {
  std::string message = "settings store " + file_.string() + ": " + what + ": " + LastError();
  Close();
  throw SettingsStoreError(message);
}

std::optional<std::string> SqliteSettingsStore::Get(std::string_view key) {
  StatementReset reset{get_};
  BindText(get_, 1, key);
  int rc = sqlite3_step(get_);
  if (rc == SQLITE_DONE) return std::nullopt;
  if (rc != SQLITE_ROW) {
    // Reporting "absent" here could make the game start over and overwrite what is stored.
    throw SettingsStoreError("settings store " + file_.string() + ": cannot read '" +
                             std::string(key) + "': " + LastError());
  }
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(get_, 0));
  int size = sqlite3_column_bytes(get_, 0);
  return text != nullptr ? std::string(text, static_cast<size_t>(size)) : std::string();
}

bool SqliteSettingsStore::Has(std::string_view key) {
  return Get(key).has_value();
}

void SqliteSettingsStore::Set(std::string_view key, std::string_view value) {
  StatementReset reset{set_};
  BindText(set_, 1, key);
  BindText(set_, 2, value);
  // One statement in autocommit mode: its own transaction, committed (and synced) on return.
  if (sqlite3_step(set_) != SQLITE_DONE) {
    Log::Error("settings store " + file_.string() + ": cannot write '" + std::string(key) +
               "' (old value kept): " + LastError());
  }
}

void SqliteSettingsStore::Delete(std::string_view key) {
  StatementReset reset{delete_};
  BindText(delete_, 1, key);
  if (sqlite3_step(delete_) != SQLITE_DONE) {
    Log::Error("settings store " + file_.string() + ": cannot delete '" + std::string(key) +
               "': " + LastError());
  }
}

void SqliteSettingsStore::Write(const std::vector<SettingsChange>& changes) {
  if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
    Log::Error("settings store " + file_.string() +
               ": cannot start a write (old values kept): " + LastError());
    return;
  }
  for (const SettingsChange& c : changes) {
    sqlite3_stmt* stmt = c.value ? set_ : delete_;
    StatementReset reset{stmt};
    BindText(stmt, 1, c.key);
    if (c.value) BindText(stmt, 2, *c.value);
    if (sqlite3_step(stmt) != SQLITE_DONE) {
      Log::Error("settings store " + file_.string() + ": cannot write '" + c.key +
                 "' (old values kept): " + LastError());
      sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
      return;
    }
  }
  if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
    Log::Error("settings store " + file_.string() +
               ": cannot finish a write (old values kept): " + LastError());
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  }
}

void SqliteSettingsStore::Flush() {
  int logFrames = 0;
  int checkpointed = 0;
  int rc =
      sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logFrames, &checkpointed);
  if (rc != SQLITE_OK) {
    Log::Error("settings store " + file_.string() + ": checkpoint failed: " + LastError());
  }
}

}  // namespace chipfall
