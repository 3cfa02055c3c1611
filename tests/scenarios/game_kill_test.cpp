// The real game, headless, plays levels to their end with a save at every move while it is
// killed at random moments. After each kill the store opens, the profile reads, and the saved
// session and the profile (statistics and lives) are each one of their last two writes; a saved
// session left behind resumes.
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <map>
#include <optional>
#include <random>
#include <regex>

#include "app/bot.h"
#include "app/headless_game.h"
#include "board/session_info.h"
#include "level/level_assistant.h"
#include "platform/log.h"
#include "platform/sqlite_settings_store.h"
#include "platform/temp_dir.h"
#include "profile/current_user.h"
#include "profile/user_utils.h"

namespace chipfall {
namespace {

/// Passes everything to a store and reports the writes of the watched keys on a pipe: 'B' +
/// key + text before a write, 'D' once it has returned ('b'/'d' for a deletion); 'S' when the
/// game is ready to play.
class ReportingStore : public ISettingsStore {
 public:
  ReportingStore(std::unique_ptr<ISettingsStore> inner, int fd)
      : inner_(std::move(inner)), fd_(fd) {}
  std::optional<std::string> Get(std::string_view key) override { return inner_->Get(key); }
  void Set(std::string_view key, std::string_view value) override {
    bool watched = Watched(key);
    if (watched) Send('B', key, value);
    inner_->Set(key, value);
    if (watched) Send('D', key, value);
  }
  void Delete(std::string_view key) override {
    bool watched = Watched(key);
    if (watched) Send('b', key, "");
    inner_->Delete(key);
    if (watched) Send('d', key, "");
  }
  void Flush() override { inner_->Flush(); }
  void Send(char tag, std::string_view key, std::string_view text) {
    std::string frame(1, tag);
    for (std::string_view part : {key, text}) {
      uint32_t size = static_cast<uint32_t>(part.size());
      frame.append(reinterpret_cast<const char*>(&size), sizeof size);
      frame.append(part);
    }
    for (size_t done = 0; done < frame.size();) {
      ssize_t n = write(fd_, frame.data() + done, frame.size() - done);
      if (n <= 0) _exit(3);
      done += static_cast<size_t>(n);
    }
  }

 private:
  static bool Watched(std::string_view key) {
    return key == UserUtils::userSaveKey || key == SessionInfo::sessionSaveKey;
  }
  std::unique_ptr<ISettingsStore> inner_;
  int fd_;
};

/// Resumes the saved session if there is one, then plays level after level to the end.
[[noreturn]] void RunChild(const std::filesystem::path& db, int fd, uint64_t seed) {
  Log::MuteDefaultSink(true);
  auto store = std::make_unique<ReportingStore>(std::make_unique<SqliteSettingsStore>(db), fd);
  ReportingStore* reporter = store.get();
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

/// The last begun and the last completed write of each key (nullopt inside: a deletion).
struct Reports {
  using Value = std::optional<std::string>;
  std::string buffer;
  bool ready = false;
  std::map<std::string, Value> begun, done;
  void Feed(const char* data, size_t n) {
    buffer.append(data, n);
    for (;;) {
      size_t at = 1;
      std::string parts[2];
      bool whole = true;
      for (std::string& part : parts) {
        uint32_t size;
        if (buffer.size() < at + sizeof size) {
          whole = false;
          break;
        }
        std::memcpy(&size, buffer.data() + at, sizeof size);
        at += sizeof size;
        if (buffer.size() < at + size) {
          whole = false;
          break;
        }
        part = buffer.substr(at, size);
        at += size;
      }
      if (!whole) return;
      char tag = buffer[0];
      buffer.erase(0, at);
      if (tag == 'S') ready = true;
      if (tag == 'B') begun[parts[0]] = parts[1];
      if (tag == 'D') done[parts[0]] = parts[1];
      if (tag == 'b') begun[parts[0]] = std::nullopt;
      if (tag == 'd') done[parts[0]] = std::nullopt;
    }
  }
};

TEST(GameKill, SavedGameSurvivesKillsWhilePlaying) {
  testing::TempDir dir("game-kill");
  auto db = dir / "settings.db";
  std::mt19937 random(2024);
  const std::string keys[] = {UserUtils::userSaveKey, SessionInfo::sessionSaveKey};
  std::map<std::string, std::optional<std::string>> stored;  // what the previous round left
  int roundsWithWrites = 0, resumed = 0;
  for (int round = 0; round < 40; ++round) {
    SCOPED_TRACE(round);
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      RunChild(db, fds[1], static_cast<uint64_t>(round) + 1);
    }
    close(fds[1]);
    Reports reports;
    char chunk[65536];
    auto read = [&](int timeoutMs) {
      pollfd p{fds[0], POLLIN, 0};
      if (poll(&p, 1, timeoutMs) <= 0) return true;
      ssize_t n = ::read(fds[0], chunk, sizeof chunk);
      if (n <= 0) return false;
      reports.Feed(chunk, static_cast<size_t>(n));
      return true;
    };
    // The kill comes at a random moment of play, after the game has started.
    auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!reports.ready && std::chrono::steady_clock::now() < giveUp && read(5)) {
    }
    auto killAt = std::chrono::steady_clock::now() +
                  std::chrono::milliseconds(std::uniform_int_distribution<int>(1, 400)(random));
    while (std::chrono::steady_clock::now() < killAt && read(1)) {
    }
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself with " << WEXITSTATUS(status);
    for (ssize_t n; (n = ::read(fds[0], chunk, sizeof chunk)) > 0;)
      reports.Feed(chunk, static_cast<size_t>(n));
    close(fds[0]);
    ASSERT_TRUE(reports.ready) << "the game did not start";
    if (!reports.done.empty() || !reports.begun.empty()) ++roundsWithWrites;

    // The store opens, and each key holds its last completed write or the one in flight.
    std::unique_ptr<SqliteSettingsStore> opened;
    ASSERT_NO_THROW(opened = std::make_unique<SqliteSettingsStore>(db));
    std::map<std::string, std::optional<std::string>> now;
    for (const std::string& key : keys) {
      SCOPED_TRACE(key);
      now[key] = opened->Get(key);
      std::vector<std::optional<std::string>> allowed;
      bool wrote = reports.begun.count(key) > 0;
      allowed.push_back(reports.done.count(key) ? reports.done[key] : stored[key]);
      if (wrote) allowed.push_back(reports.begun[key]);
      EXPECT_TRUE(std::find(allowed.begin(), allowed.end(), now[key]) != allowed.end())
          << "the stored value is not one of the last two writes";
    }
    opened.reset();

    // The profile reads as it was written (its statistics and lives with it).
    {
      Settings::SetMain(std::make_unique<SqliteSettingsStore>(db));
      LogCapture log;
      UserUtils::unreadableText.reset();
      auto user = UserUtils::ReadProfileFromDevice();
      EXPECT_FALSE(UserUtils::unreadableText.has_value());
      EXPECT_EQ(log.Count(LogLevel::Error), 0u);
      if (now[keys[0]]) {
        EXPECT_EQ(user->SerializeText(), *now[keys[0]]);
      }
      Settings::SetMain(nullptr);  // no open connection crosses the next fork
    }
    // A saved session resumes on its level. The game runs on a copy, so that the next round
    // goes on from the killed state and not from what this check plays.
    if (now[keys[1]]) {
      namespace fs = std::filesystem;
      fs::path copy = dir / "check";
      fs::remove_all(copy);
      fs::create_directories(copy);
      for (const char* suffix : {"", "-wal"})
        if (fs::exists(db.string() + suffix))
          fs::copy_file(db.string() + suffix, (copy / "settings.db").string() + suffix);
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
