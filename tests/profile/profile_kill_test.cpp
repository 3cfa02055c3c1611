// A child process that wins levels, burns lives and writes the profile is killed at random
// moments; the stored profile must always read and be the state of one of its last two writes.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <random>

#include "platform/log.h"
#include "platform/sqlite_settings_store.h"
#include "platform/temp_dir.h"
#include "profile/life_system_task.h"
#include "profile_fixture.h"

namespace chipfall {
namespace {

/// Passes everything to a store and reports each profile write on a pipe: 'B' + text before
/// the write, 'D' + text once it has returned.
class ReportingStore : public ISettingsStore {
 public:
  ReportingStore(std::unique_ptr<ISettingsStore> inner, int fd)
      : inner_(std::move(inner)), fd_(fd) {}
  std::optional<std::string> Get(std::string_view key) override { return inner_->Get(key); }
  void Set(std::string_view key, std::string_view value) override {
    bool profile = key == UserUtils::userSaveKey;
    if (profile) Send('B', value);
    inner_->Set(key, value);
    if (profile) Send('D', value);
  }
  void Delete(std::string_view key) override { inner_->Delete(key); }
  void Flush() override { inner_->Flush(); }

 private:
  void Send(char tag, std::string_view text) {
    std::string frame(1, tag);
    uint32_t size = static_cast<uint32_t>(text.size());
    frame.append(reinterpret_cast<const char*>(&size), sizeof size);
    frame.append(text);
    for (size_t done = 0; done < frame.size();) {
      ssize_t n = write(fd_, frame.data() + done, frame.size() - done);
      if (n <= 0) _exit(3);
      done += static_cast<size_t>(n);
    }
  }
  std::unique_ptr<ISettingsStore> inner_;
  int fd_;
};

[[noreturn]] void RunChild(const std::filesystem::path& db, int fd) {
  Settings::SetMain(
      std::make_unique<ReportingStore>(std::make_unique<SqliteSettingsStore>(db), fd));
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

/// Reads 'B'/'D' frames; keeps the text of the last of each.
struct Reports {
  std::string buffer;
  std::optional<std::string> lastBegun, lastDone;
  void Feed(const char* data, size_t n) {
    buffer.append(data, n);
    while (buffer.size() >= 5) {
      uint32_t size;
      std::memcpy(&size, buffer.data() + 1, sizeof size);
      if (buffer.size() < 5 + size) break;
      std::string text = buffer.substr(5, size);
      (buffer[0] == 'B' ? lastBegun : lastDone) = std::move(text);
      buffer.erase(0, 5 + size);
    }
  }
};

TEST(ProfileKill, StoredProfileSurvivesKillsAtRandomMoments) {
  testing::TempDir dir("profile-kill");
  auto db = dir / "settings.db";
  std::mt19937 random(12345);
  std::optional<std::string> stored;  // what the previous round left
  int roundsWithWrites = 0;
  for (int round = 0; round < 220; ++round) {
    SCOPED_TRACE(round);
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      RunChild(db, fds[1]);
    }
    close(fds[1]);
    Reports reports;
    char chunk[65536];
    auto killAt = std::chrono::steady_clock::now() +
                  std::chrono::microseconds(std::uniform_int_distribution<int>(500, 30000)(random));
    while (std::chrono::steady_clock::now() < killAt) {
      pollfd p{fds[0], POLLIN, 0};
      if (poll(&p, 1, 1) > 0) {
        ssize_t n = read(fds[0], chunk, sizeof chunk);
        if (n <= 0) break;
        reports.Feed(chunk, static_cast<size_t>(n));
      }
    }
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself with " << WEXITSTATUS(status);
    for (ssize_t n; (n = read(fds[0], chunk, sizeof chunk)) > 0;)
      reports.Feed(chunk, static_cast<size_t>(n));
    close(fds[0]);

    // Allowed: the last completed write, or the one in flight when the kill came.
    std::vector<std::optional<std::string>> allowed;
    if (reports.lastDone || reports.lastBegun) {
      ++roundsWithWrites;
      allowed = {reports.lastDone ? reports.lastDone : stored, reports.lastBegun};
    } else {
      allowed = {stored};
    }
    Settings::SetMain(std::make_unique<SqliteSettingsStore>(db));
    std::optional<std::string> now = Settings::main().Get(UserUtils::userSaveKey);
    EXPECT_TRUE(std::find(allowed.begin(), allowed.end(), now) != allowed.end())
        << "stored profile is not one of the last two writes";
    {
      LogCapture log;
      auto user = UserUtils::ReadProfileFromDevice();
      EXPECT_FALSE(UserUtils::unreadableText.has_value());
      EXPECT_EQ(log.Count(LogLevel::Error), 0u);
      if (now) {
        EXPECT_EQ(user->SerializeText(), *now);
      }
    }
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
