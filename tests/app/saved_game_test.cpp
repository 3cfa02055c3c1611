// The saved game of `chipfall play`: one that cannot be opened is left untouched, and the game
// that stands in knows it plays without saving.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <iterator>

#include "app/play_command.h"
#include "platform/settings_store.h"
#include "platform/sqlite_settings_store.h"
#include "platform/temp_dir.h"

namespace chipfall {
namespace {

std::string Bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(SavedGame, OneThatCannotBeOpenedIsLeftUntouchedAndMarkedUnsaved) {
  struct Case {
    const char* what;
    void (*make)(const std::filesystem::path& file);
  };
  const Case cases[] = {
      {"not a database",
       [](const std::filesystem::path& f) { std::ofstream(f) << "player=Ann\nlevel=12\n"; }},
      {"table renamed",
       [](const std::filesystem::path& f) {
         { SqliteSettingsStore(f).Set("currentUser", "<user/>"); }
         sqlite3* db = nullptr;
         sqlite3_open(f.c_str(), &db);
         sqlite3_exec(db, "ALTER TABLE kv RENAME TO old", nullptr, nullptr, nullptr);
         sqlite3_close(db);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::TempDir dir("chipfall-saved");
    auto file = dir / SqliteSettingsStore::kFileName;
    c.make(file);
    std::string before = Bytes(file);
    auto store = OpenSavedGame(dir.path().string());
    ASSERT_TRUE(store->unsaved.has_value());
    EXPECT_EQ(store->unsaved->untouchedFile, file.string());
    EXPECT_NE(store->unsaved->reason.find("left untouched"), std::string::npos);
    store->Set("currentUser", "<user name=\"new\"/>");
    store->Flush();
    EXPECT_EQ(Bytes(file), before);
  }
  // A good one is the real store and is not marked.
  testing::TempDir dir("chipfall-saved");
  EXPECT_FALSE(OpenSavedGame(dir.path().string())->unsaved.has_value());
  EXPECT_TRUE(std::filesystem::exists(dir / SqliteSettingsStore::kFileName));
}

}  // namespace
}  // namespace chipfall
