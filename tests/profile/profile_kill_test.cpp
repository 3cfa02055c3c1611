// A child process that wins levels, burns lives and writes the profile is killed at random
// moments; the stored profile must always read and be the state of one of its last two writes.
#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <set>

#include "common/store_kill.h"
#include "platform/sqlite_settings_store.h"
#include "platform/temp_dir.h"
#include "profile/life_system_task.h"
#include "profile_fixture.h"

namespace chipfall {
namespace {

[[noreturn]] void RunChild(const std::filesystem::path& db, int fd) {
  Settings::SetMain(
      std::make_unique<test::ReportingStore>(std::make_unique<SqliteSettingsStore>(db), fd,
                                             std::set<std::string>{UserUtils::userSaveKey}));
  ProfileAssistant assistant;
  if (!assistant.LoadScene("profile").empty()) _exit(4);
  CurrentUser::main = UserUtils::ReadProfileFromDevice();
  if (UserUtils::unreadableText) _exit(5);
  CurrentUser& user = *CurrentUser::main;
  while (true) {
    int32_t n = user.sessionCount;
    user.UpdateLevelStatistic(n % 40 + 1, [n](User::LevelStatistic& s) {
      s.bestScore = std::max(s.bestScore, n + 1);
      ++s.totalCount;
      ++s.successedCount;
    });
    ++user.sessionCount;
    user[ItemID::coin] += 3;
    user.Save();
    user.lifeSystem->BurnLife();
    if (user[ItemID::life] == 0) user.lifeSystem->Refuel();
  }
}

TEST(ProfileKill, StoredProfileSurvivesKillsAtRandomMoments) {
  testing::TempDir dir("profile-kill");
  auto db = dir / "settings.db";
  std::mt19937 random(12345);
  std::optional<std::string> stored;  // what the previous round left
  int roundsWithWrites = 0;
  for (int round = 0; round < 220; ++round) {
    SCOPED_TRACE(round);
    test::StoreReports reports;
    // The kill comes at a random moment after the fork.
    auto delay = std::chrono::microseconds(std::uniform_int_distribution<int>(500, 30000)(random));
    auto killAt = test::KillAfter([](const test::StoreReports&) { return true; }, delay, {});
    ASSERT_NO_FATAL_FAILURE(test::RunAndKill([&](int fd) { RunChild(db, fd); }, killAt, reports));
    if (reports.wrote()) ++roundsWithWrites;

    Settings::SetMain(std::make_unique<SqliteSettingsStore>(db));
    std::optional<std::string> now = Settings::main().Get(UserUtils::userSaveKey);
    // Allowed: the last completed write, or the one in flight when the kill came.
    EXPECT_TRUE(reports.IsOneOfLastTwoWrites(UserUtils::userSaveKey, stored, now))
        << "stored profile is not one of the last two writes";
    test::ExpectProfileReadsAs(now);
    Settings::SetMain(nullptr);  // no open connection crosses the next fork
    CurrentUser::main = nullptr;
    stored = now;
    if (::testing::Test::HasFailure()) break;
  }
  EXPECT_GE(roundsWithWrites, 100);
  EXPECT_TRUE(stored.has_value());
}

}  // namespace
}  // namespace chipfall
