// The settings stores: the shared contract of both kinds, SQLite persistence and refusal of
// damaged files, and the per-thread current store.
#include "platform/settings_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/sqlite_settings_store.h"
#include "platform/temp_dir.h"

namespace chipfall {
namespace {

using testing::TempDir;

// Runs one typed suite against both store kinds, then tests SQLite files on disk and the store
// that Settings hands out. Each typed test gets a new store from its fixture, built by the kind's
// Make. The refusal tests take a file's bytes and the folder listing before a failed open and
// compare both afterwards. The Settings tests share one current store per thread, so their fixture
// resets it after each test.
std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Truncates first, so shorter contents leave no tail of an older file behind. The stream closes on
// return, so the bytes are written out before a store opens the file.
void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// Returns names in a set because directory iteration has no fixed order. Comparing two such sets
// shows whether an open left extra files, such as a journal or log, beside the database.
std::set<std::string> FolderContents(const std::filesystem::path& dir) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

// Has the same Make signature as SqliteKind, so the fixture can build either kind; the folder is
// not used here.
struct MemoryKind {
  std::unique_ptr<ISettingsStore> Make(const TempDir&) {
    return std::make_unique<MemorySettingsStore>();
  }
};

struct SqliteKind {
  std::unique_ptr<ISettingsStore> Make(const TempDir& dir) {
    return SqliteSettingsStore::OpenInDir(dir.path());
  }
};

template <typename Kind>
class SettingsStoreContract : public ::testing::Test {
 protected:
  // Must stay declared before store_: members are built in this order and destroyed in reverse, so
  // the folder exists when the store opens and the store closes before the folder object goes.
  TempDir dir_{"chipfall-settings"};
  std::unique_ptr<ISettingsStore> store_ = Kind().Make(dir_);
};

using StoreKinds = ::testing::Types<MemoryKind, SqliteKind>;
TYPED_TEST_SUITE(SettingsStoreContract, StoreKinds);

TYPED_TEST(SettingsStoreContract, AWriteAppliesItsChangesInOrder) {
  // The fixture is a dependent base class in a typed test, so its members are found only through
  // this->.
  auto& s = *this->store_;
  s.Set("gone", "x");
  // The key "a" comes twice and the later value "2" must win. A nullopt deletes its key, while ""
  // is stored as a present, empty value.
  s.Write({{"a", "1"}, {"gone", std::nullopt}, {"a", "2"}, {"b", ""}});
  EXPECT_EQ(s.Get("a"), "2");
  EXPECT_EQ(s.Get("b"), "");
  EXPECT_FALSE(s.Has("gone"));
  // A write with no changes is accepted and leaves earlier values alone.
  s.Write({});
  EXPECT_EQ(s.Get("a"), "2");
}

TYPED_TEST(SettingsStoreContract, SetGetOverwriteDelete) {
  auto& s = *this->store_;
  EXPECT_EQ(s.Get("lastSession"), std::nullopt);
  EXPECT_FALSE(s.Has("lastSession"));

  s.Set("lastSession", "<session/>");
  EXPECT_TRUE(s.Has("lastSession"));
  EXPECT_EQ(s.Get("lastSession"), "<session/>");

  s.Set("lastSession", "<session score=\"5\"/>");
  EXPECT_EQ(s.Get("lastSession"), "<session score=\"5\"/>");

  s.Delete("lastSession");
  EXPECT_FALSE(s.Has("lastSession"));
  EXPECT_EQ(s.Get("lastSession"), std::nullopt);
  s.Delete("lastSession");  // deleting an absent key is harmless
  s.Delete("neverThere");
  EXPECT_FALSE(s.Has("lastSession"));
}

TYPED_TEST(SettingsStoreContract, EmptyValueIsPresentNotAbsent) {
  auto& s = *this->store_;
  s.Set("Language", "");
  EXPECT_TRUE(s.Has("Language"));
  // An empty optional does not equal an empty string, so this fails if the store reports the key
  // as absent.
  EXPECT_EQ(s.Get("Language"), std::string());
  // SQLite binds a null text pointer as NULL rather than as empty text, so a view with null data
  // has to be handled to come back as an empty string.
  s.Set(std::string_view(), std::string_view());  // empty key and a view without data
  EXPECT_EQ(s.Get(""), std::string());
}

TYPED_TEST(SettingsStoreContract, KeysAndValuesAreStoredByteForByte) {
  auto& s = *this->store_;
  // The explicit lengths 10 and 4 keep the embedded NUL bytes; a string built from the bare
  // literal would end at the first one.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Language", "English"},
      {"language", "lower case is another key"},
      {"Language ", "so is a trailing space"},
      {"ключ ✓ 日本", "значение ✓ 日本語 😀"},
      {"it's", "\"double\" and 'single' quotes"},
      {"'); DROP TABLE kv; --", "'); DELETE FROM kv; --"},
      {"100%_like", "%_ wildcards"},
      {"multi\nline", "a\r\nb\tc"},
      {std::string("nul\0inside", 10), std::string("v\0w\0", 4)},
      {"big", std::string(60000, 'x') + "end"},
  };
  // Everything is written before anything is read, so two keys that the store wrongly treats as
  // equal, such as "Language" and "language", would overwrite each other and show up below.
  for (const auto& [key, value] : cases) s.Set(key, value);
  for (const auto& [key, value] : cases) {
    EXPECT_EQ(s.Get(key), value) << "key: " << key;
  }
  // A key cut off at its NUL byte would have been stored under this name.
  EXPECT_FALSE(s.Has("nul"));
  EXPECT_EQ(s.Get("Language"), "English");
}

TYPED_TEST(SettingsStoreContract, IntegersReadBackOrFallBackToDefault) {
  auto& s = *this->store_;
  EXPECT_EQ(s.GetInt("absent", 7), 7);
  s.SetInt("min", INT_MIN);
  s.SetInt("max", INT_MAX);
  EXPECT_EQ(s.GetInt("min", 0), INT_MIN);
  EXPECT_EQ(s.GetInt("max", 0), INT_MAX);

  // The whole text must be an int: "5x", " 5" and "1.5" all give the default, and so does
  // 99999999999, which is above INT_MAX. No valid text here means -1, so a fallback can't be
  // mistaken for a parsed value.
  const std::vector<std::pair<std::string, int>> texts = {
      {"42", 42},  {"-7", -7},          {"0", 0},    {"", -1}, {"5x", -1}, {" 5", -1},
      {"1.5", -1}, {"99999999999", -1}, {"abc", -1},
  };
  for (const auto& [text, expected] : texts) {
    s.Set("n", text);
    EXPECT_EQ(s.GetInt("n", -1), expected) << "text: '" << text << "'";
  }
}

TYPED_TEST(SettingsStoreContract, FlushKeepsEverything) {
  auto& s = *this->store_;
  s.Set("a", "1");
  s.Flush();
  s.Set("b", "2");
  // Deletes a value that has already been flushed; the next flush must not bring it back. The
  // flush after that one has nothing new to store.
  s.Delete("a");
  s.Flush();
  s.Flush();
  EXPECT_FALSE(s.Has("a"));
  EXPECT_EQ(s.Get("b"), "2");
}

TEST(MemorySettingsStore, CountsFlushes) {
  MemorySettingsStore store;
  store.Flush();
  store.Flush();
  EXPECT_EQ(store.flushCount(), 2);
}

class SqliteSettingsStoreTest : public ::testing::Test {
 protected:
  TempDir dir_{"chipfall-sqlite"};
  // Built from dir_, so it has to be declared after it.
  std::filesystem::path file_ = dir_ / SqliteSettingsStore::kFileName;
};

TEST_F(SqliteSettingsStoreTest, ValuesSurviveReopenWithAndWithoutFlush) {
  {
    SqliteSettingsStore store(file_);
    store.Set("currentUser", "<user name=\"Ann\"/>");
    store.Set("lastSession", "<session/>");
    store.Flush();
    // This value and the deletion below come after the last Flush, so they test that closing the
    // store is enough to keep them.
    store.Set("Language", "Deutsch");
    store.Delete("lastSession");
  }
  SqliteSettingsStore store(file_);
  EXPECT_EQ(store.Get("currentUser"), "<user name=\"Ann\"/>");
  EXPECT_EQ(store.Get("Language"), "Deutsch");
  EXPECT_FALSE(store.Has("lastSession"));
}

TEST_F(SqliteSettingsStoreTest, TwoOpenStoresSeeEachOthersWrites) {
  SqliteSettingsStore first(file_);
  SqliteSettingsStore second(file_);
  first.Set("k", "from first");
  // The second store was opened before this write, so it must read the database rather than values
  // remembered from its opening.
  EXPECT_EQ(second.Get("k"), "from first");
  second.Delete("k");
  EXPECT_FALSE(first.Has("k"));
}

TEST_F(SqliteSettingsStoreTest, CreatesMissingFolders) {
  auto nested = dir_ / "a" / "b" / "c";
  auto store = SqliteSettingsStore::OpenInDir(nested);
  store->Set("k", "v");
  EXPECT_TRUE(std::filesystem::is_regular_file(nested / SqliteSettingsStore::kFileName));
}

TEST_F(SqliteSettingsStoreTest, UsesWalAndFlushMovesDataIntoTheMainFile) {
  SqliteSettingsStore store(file_);
  store.Set("currentUser", "profile text");
  store.Flush();

  // The main file alone, without the write-ahead log, must hold the value now.
  auto copy = dir_ / "copy.db";
  // Copied while the store is still open, because closing it could also move the log into the main
  // file and hide a Flush that did nothing.
  std::filesystem::copy_file(file_, copy);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(copy.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* stmt = nullptr;
  ASSERT_EQ(
      sqlite3_prepare_v2(db, "SELECT value FROM kv WHERE key = 'currentUser'", -1, &stmt, nullptr),
      SQLITE_OK);
  ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
  // The text belongs to the statement, so it is compared before sqlite3_finalize releases it.
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "profile text");
  sqlite3_finalize(stmt);
  // WAL mode is recorded in the database file itself, so the copy reports it too.
  ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &stmt, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "wal");
  sqlite3_finalize(stmt);
  sqlite3_close(db);
}

TEST_F(SqliteSettingsStoreTest, AnEmptyFileIsANewStore) {
  // What a kill between creating the file and the first write leaves behind.
  WriteBytes(file_, "");
  SqliteSettingsStore store(file_);
  EXPECT_FALSE(store.Has("k"));
  store.Set("k", "v");
  EXPECT_EQ(store.Get("k"), "v");
}

/// A real store file with many values, then damaged by `damage`.
std::string DamagedStore(const std::filesystem::path& file, void (*damage)(std::string&)) {
  {
    SqliteSettingsStore store(file);
    // 200 values of 3000 bytes make at least 600,000 bytes, so the file has many pages for the
    // damage to hit.
    for (int i = 0; i < 200; ++i)
      store.Set("k" + std::to_string(i), std::string(3000, 'a' + i % 26));
  }  // closing checkpoints everything into the main file
  std::string bytes = ReadBytes(file);
  damage(bytes);
  WriteBytes(file, bytes);
  return bytes;
}

/// A real store file whose table was then changed by SQL of its own (renamed, dropped).
std::string AlteredStore(const std::filesystem::path& file, const char* sql) {
  {
    SqliteSettingsStore store(file);
    store.Set("currentUser", "<user/>");
  }
  sqlite3* db = nullptr;
  // EXPECT is used because gtest's ASSERT macros return without a value and so don't compile in a
  // function that returns a string.
  EXPECT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
  sqlite3_close(db);
  // Read only after the close: when the last connection closes, SQLite moves the log into the main
  // file, so these bytes include the change made by the SQL.
  return ReadBytes(file);
}

// make returns the bytes the file must hold. It may also have created the file on the way, as the
// cases that start from a real database do.
struct RefusedCase {
  const char* name;
  std::string (*make)(const std::filesystem::path& file);
};

const RefusedCase kRefused[] = {
    {"text", [](const std::filesystem::path&) { return std::string("player=Ann\nlevel=12\n"); }},
    {"binary",
     [](const std::filesystem::path&) {
       std::string bytes(8192, '\0');
       // The first byte is 7 and not 'S', so the contents can't pass for a SQLite header.
       for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 131 + 7);
       return bytes;
     }},
    // Shorter than a page: SQLite alone would take these for empty databases.
    {"single byte", [](const std::filesystem::path&) { return std::string("x"); }},
    {"short header only",
     [](const std::filesystem::path&) {
       // The length of 18 keeps the NULs: 16 bytes of SQLite's file signature, then a page size of
       // 0x1000, or 4096. With the filler the file is 318 bytes, less than the one page it
       // announces.
       std::string bytes("SQLite format 3\0\x10\0", 18);
       return bytes + std::string(300, '\x01');
     }},
    {"almost a header",
     [](const std::filesystem::path&) { return std::string("SQLite format 3!") + "garbage"; }},
    {"garbled pages",
     [](const std::filesystem::path& file) {
       return DamagedStore(file, [](std::string& b) {
         // Starts a third of the way in, so the header stays valid and the fault lies only in
         // later pages. Checking the header alone would not find it.
         for (size_t i = b.size() / 3; i < b.size() / 3 + 20000 && i < b.size(); ++i) b[i] = '\xAB';
       });
     }},
    // A store whose table is gone must not silently start a new profile in the same file.
    {"table renamed",
     [](const std::filesystem::path& file) {
       return AlteredStore(file, "ALTER TABLE kv RENAME TO kv_old");
     }},
    {"table dropped",
     [](const std::filesystem::path& file) { return AlteredStore(file, "DROP TABLE kv"); }},
    {"another program's database",
     [](const std::filesystem::path& file) {
       // A healthy SQLite file without a kv table, so the refusal has to come from what the
       // database contains, not from its format.
       sqlite3* db = nullptr;
       sqlite3_open(file.c_str(), &db);
       sqlite3_exec(db, "CREATE TABLE notes(text TEXT); INSERT INTO notes VALUES('mine')", nullptr,
                    nullptr, nullptr);
       sqlite3_close(db);
       return ReadBytes(file);
     }},
    {"garbled header",
     [](const std::filesystem::path& file) {
       // The replacement is also 16 bytes long, so only the signature changes and all later bytes
       // keep their offsets.
       return DamagedStore(file, [](std::string& b) { b.replace(0, 16, "NotADatabase...."); });
     }},
};

TEST_F(SqliteSettingsStoreTest, DamagedFilesAreRefusedAndLeftUntouched) {
  for (const auto& c : kRefused) {
    SCOPED_TRACE(c.name);
    // A new folder for each case, so files left by one case can't affect the listing of the next.
    TempDir dir("chipfall-refused");
    auto file = dir / SqliteSettingsStore::kFileName;
    std::string bytes = c.make(file);
    WriteBytes(file, bytes);
    // Taken after the file is in place, so any difference later comes from the attempt to open it.
    auto before = FolderContents(dir.path());
    try {
      SqliteSettingsStore store(file);
      ADD_FAILURE() << "opened a damaged file";
    } catch (const SettingsStoreError& e) {
      // The message must contain the file's path. An exception of another type is not caught here
      // and fails the test.
      EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
    }
    // Compared inside EXPECT_TRUE so that a failure doesn't print both files, which can be over
    // half a megabyte each.
    EXPECT_TRUE(ReadBytes(file) == bytes) << "the file was changed";
    EXPECT_EQ(FolderContents(dir.path()), before);
  }
}

TEST_F(SqliteSettingsStoreTest, AFolderInPlaceOfTheFileIsRefused) {
  std::filesystem::create_directories(file_);
  EXPECT_THROW(SqliteSettingsStore store(file_), SettingsStoreError);
  EXPECT_TRUE(std::filesystem::is_directory(file_));
}

class CurrentSettings : public ::testing::Test {
 protected:
  // Setting null drops the test's store, and the next use of main() gets a new memory store, so no
  // values pass from one test to the next.
  void TearDown() override { Settings::SetMain(nullptr); }
};

TEST_F(CurrentSettings, DefaultsToMemoryAndCanBeReplaced) {
  Settings::SetMain(nullptr);
  EXPECT_NE(dynamic_cast<MemorySettingsStore*>(&Settings::main()), nullptr);
  Settings::main().Set("k", "first");

  auto replacement = std::make_unique<MemorySettingsStore>();
  auto* raw = replacement.get();
  // SetMain hands the replaced store back to the caller, who then owns it; its values are still
  // readable below.
  auto previous = Settings::SetMain(std::move(replacement));
  EXPECT_EQ(&Settings::main(), raw);
  EXPECT_FALSE(Settings::main().Has("k"));
  ASSERT_NE(previous, nullptr);
  EXPECT_EQ(previous->Get("k"), "first");
}

TEST_F(CurrentSettings, ABatchCollectsWritesAndAppliesThemAsOneWrite) {
  auto owned = std::make_unique<MemorySettingsStore>();
  // Kept so the test can look at the store itself while the batch stands in front of it.
  MemorySettingsStore* store = owned.get();
  Settings::SetMain(std::move(owned));
  store->Set("old", "kept");
  store->Set("doomed", "x");
  {
    SettingsBatch outer;
    Settings::main().Set("a", "1");
    Settings::main().Delete("doomed");
    Settings::main().Flush();
    {
      SettingsBatch inner;  // joins the outer one
      // The end of this inner scope must not write: writeCount is still 0 below, and the value
      // goes out with the outer batch.
      Settings::main().SetInt("n", 5);
    }
    // Nothing has reached the store yet; reads see the collected values.
    EXPECT_FALSE(store->Has("a"));
    EXPECT_TRUE(store->Has("doomed"));
    EXPECT_EQ(Settings::main().Get("a"), "1");
    EXPECT_FALSE(Settings::main().Has("doomed"));
    EXPECT_EQ(Settings::main().GetInt("n"), 5);
    EXPECT_EQ(Settings::main().Get("old"), "kept");
    // The two direct Set calls before the batch are not counted either, so the 1 expected later is
    // the batch alone.
    EXPECT_EQ(store->writeCount(), 0);
  }
  // Ending the outer batch makes the real store current again. The changes to "a", "doomed" and
  // "n" arrive as one Write, and the Flush requested inside the batch is carried out once.
  EXPECT_EQ(&Settings::main(), store);
  EXPECT_EQ(store->writeCount(), 1);
  EXPECT_EQ(store->flushCount(), 1);
  EXPECT_EQ(store->Get("a"), "1");
  EXPECT_EQ(store->GetInt("n"), 5);
  EXPECT_FALSE(store->Has("doomed"));
  { SettingsBatch empty; }
  EXPECT_EQ(store->writeCount(), 1);  // nothing collected, nothing written
}

TEST_F(CurrentSettings, EachThreadHasItsOwn) {
  Settings::main().Set("k", "main thread");
  bool otherSawIt = true;
  std::thread other([&] {
    otherSawIt = Settings::main().Has("k");
    Settings::main().Set("k", "other thread");
  });
  // Joining first makes the other thread's write to otherSawIt visible here and makes sure its Set
  // has run before "k" is checked.
  other.join();
  EXPECT_FALSE(otherSawIt);
  EXPECT_EQ(Settings::main().Get("k"), "main thread");
}

}  // namespace
}  // namespace chipfall
