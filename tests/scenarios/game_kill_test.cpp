// The real game, headless, plays levels to their end with a save at every move while it is
// killed at random moments. After each kill the store opens, the profile reads, and the saved
// session and the profile (statistics and lives) are each one of their last two writes; a saved
// session left behind resumes.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <optional>
#include <random>
#include <regex>
#include <set>

#include "app/bot.h"
#include "app/headless_game.h"
#include "board/session_info.h"
#include "common/store_kill.h"
#include "level/level_assistant.h"
#include "platform/log.h"
#include "platform/sqlite_settings_store.h"
#include "platform/temp_dir.h"
#include "profile/current_user.h"
#include "profile/user_utils.h"

namespace chipfall {
namespace {

/// Resumes the saved session if there is one, then plays level after level to the end.
[[noreturn]] void RunChild(const std::filesystem::path& db, int fd, uint64_t seed) {
  Log::MuteDefaultSink(true);
  auto store = std::make_unique<test::ReportingStore>(
      std::make_unique<SqliteSettingsStore>(db), fd,
      std::set<std::string>{UserUtils::userSaveKey, SessionInfo::sessionSaveKey});
  test::ReportingStore* reporter = store.get();
  HeadlessGame::Options o;
  o.store = std::move(store);
  o.saveSessions = true;
  o.seed = seed;
  HeadlessGame game(std::move(o));
  game.world().StartLoading();
  game.RunUntilWaiting();
  reporter->Send('S', "", "");
  auto bot = MakeBot("greedy", static_cast<int>(seed));
  const int levels = LevelAssistant::main->count();
  for (int n = static_cast<int>(seed % 3);; ++n) {
    if (game.playing()) game.PlayWith(*bot);
    game.PrepareNewPlay(seed + static_cast<uint64_t>(n));
    game.Start(*LevelAssistant::main->GetDesign(n % std::min(levels, 3) + 1));
    game.RunUntilWaiting();
  }
}

TEST(GameKill, SavedGameSurvivesKillsWhilePlaying) {
  testing::TempDir dir("game-kill");
  auto db = dir / "settings.db";
  std::mt19937 random(2024);
  const std::string keys[] = {UserUtils::userSaveKey, SessionInfo::sessionSaveKey};
  std::map<std::string, std::optional<std::string>> stored;  // what the previous round left
  int roundsWithWrites = 0, resumed = 0;
  for (int round = 0; round < 40; ++round) {
    SCOPED_TRACE(round);
    test::StoreReports reports;
    // The kill comes at a random moment of play, after the game has started.
    auto delay = std::chrono::milliseconds(std::uniform_int_distribution<int>(1, 400)(random));
    auto killAt = test::KillAfter([](const test::StoreReports& r) { return r.ready; }, delay,
                                  test::KillClock::now() + std::chrono::seconds(20));
    ASSERT_NO_FATAL_FAILURE(test::RunAndKill(
        [&](int fd) { RunChild(db, fd, static_cast<uint64_t>(round) + 1); }, killAt, reports));
    ASSERT_TRUE(reports.ready) << "the game did not start";
    if (reports.wrote()) ++roundsWithWrites;

    // The store opens, and each key holds its last completed write or the one in flight.
    std::unique_ptr<SqliteSettingsStore> opened;
    ASSERT_NO_THROW(opened = std::make_unique<SqliteSettingsStore>(db));
    std::map<std::string, std::optional<std::string>> now;
    for (const std::string& key : keys) {
      SCOPED_TRACE(key);
      now[key] = opened->Get(key);
      EXPECT_TRUE(reports.IsOneOfLastTwoWrites(key, stored[key], now[key]))
          << "the stored value is not one of the last two writes";
    }
    opened.reset();

    // The profile reads as it was written (its statistics and lives with it).
    {
      Settings::SetMain(std::make_unique<SqliteSettingsStore>(db));
      test::ExpectProfileReadsAs(now[keys[0]]);
      Settings::SetMain(nullptr);  // no open connection crosses the next fork
    }
    // A saved session resumes on its level. The game runs on a copy, so that the next round
    // goes on from the killed state and not from what this check plays.
    if (now[keys[1]]) {
      namespace fs = std::filesystem;
      fs::path copy = dir / "check";
      fs::remove_all(copy);
      test::CopyStoreFiles(db, copy, "settings.db");
      HeadlessGame::Options o;
      o.store = std::make_unique<SqliteSettingsStore>(copy / "settings.db");
      o.saveSessions = true;
      LogCapture log;
      HeadlessGame game(std::move(o));
      game.world().StartLoading();
      game.RunUntilWaiting();
      // Resumed: the session of the saved level is current (it may have been saved with its
      // goals reached, and then plays on to the win).
      std::smatch number;
      ASSERT_TRUE(std::regex_search(*now[keys[1]], number, std::regex("level_number=\"(\\d+)\"")));
      ASSERT_TRUE(SessionInfo::current) << "the saved session did not resume";
      EXPECT_EQ(SessionInfo::current->level(), std::stoi(number[1]));
      EXPECT_NE(game.result(), "error") << game.error();
      EXPECT_TRUE(game.playing() || game.ended());
      EXPECT_EQ(log.Count(LogLevel::Error), 0u);
      ++resumed;
    }
    stored = now;
    if (::testing::Test::HasFailure()) break;
  }
  EXPECT_GE(roundsWithWrites, 30);
  EXPECT_GE(resumed, 5);
}

}  // namespace
}  // namespace chipfall
