// A child process that buys shop packs and spins the wheel as fast as it can is killed at random
// moments; the stored profile must always read, be the state of one of its last two writes, and
// never hold coins paid without the items, a spin taken without its reward, or the reverse.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <random>

#include "meta/meta_fixture.h"
#include "meta/spin_wheel_assistant.h"
#include "meta/zelbo_store.h"
#include "platform/log.h"
#include "platform/sqlite_settings_store.h"
#include "platform/temp_dir.h"

namespace chipfall {
namespace {

constexpr int kStart = 10000000;
constexpr int kPrice = 7;

const char* kScene = R"~(<scene>
<ZelboStore>
  <group id="g"/>
  <item id="pack" group="g" type="glove" cost="7">
    <pack item="glove" count="1"/><pack item="firework" count="2"/>
  </item>
</ZelboStore>
<SpinWheelAssistant>
  <reward item="tornado" count="2" weight="1"/>
  <reward item="pearl" count="1" weight="1"/>
</SpinWheelAssistant>
</scene>
)~";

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
  Log::MuteDefaultSink(true);
  Settings::SetMain(
      std::make_unique<ReportingStore>(std::make_unique<SqliteSettingsStore>(db), fd));
  ProfileAssistant assistant;
  if (!assistant.LoadScene("profile").empty()) _exit(4);
  ZelboStore shop;
  SpinWheelAssistant wheel;
  if (!test::ConfigureFromText(kScene, "ZelboStore", [&](Config& c) { shop.Configure(c); })
           .empty() ||
      !test::ConfigureFromText(kScene, "SpinWheelAssistant", [&](Config& c) {
         wheel.Configure(c);
       }).empty())
    _exit(5);
  CurrentUser::main = UserUtils::ReadProfileFromDevice();
  if (UserUtils::unreadableText) _exit(6);
  CurrentUser& user = *CurrentUser::main;
  if (!Settings::main().Get(UserUtils::userSaveKey)) {
    // The first round: a known starting point, stored in one write.
    user[ItemID::coin] = kStart;
    user[ItemID::spin] = kStart;
    for (ItemID id : {ItemID::glove, ItemID::firework, ItemID::tornado, ItemID::pearl})
      user[id] = 0;
    user.Save();
  }
  const ZelboStore::Item& item = *shop.FindItem("pack");
  for (unsigned i = 0;; ++i) {
    bool ok = i % 2 ? shop.Purchase(item) : wheel.SpendSpinForReward().has_value();
    if (!ok) _exit(7);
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

class MetaKillTest : public test::MetaTest {};

TEST_F(MetaKillTest, APurchaseOrASpinIsStoredWholeOrNotAtAll) {
  testing::TempDir dir("meta-kill");
  auto db = dir.path() / "settings.db";
  std::mt19937 random(2026);
  std::optional<std::string> stored;
  int roundsWithWrites = 0;
  for (int round = 0; round < 150; ++round) {
    SCOPED_TRACE(round);
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    Settings::SetMain(nullptr);  // no open connection crosses the fork
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      RunChild(db, fds[1]);
    }
    close(fds[1]);
    Reports reports;
    char chunk[65536];
    // The kill comes at a random moment after the child's first write began (its start-up
    // takes a while on a busy machine), within five seconds at most.
    auto delay = std::chrono::microseconds(std::uniform_int_distribution<int>(0, 15000)(random));
    auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    std::optional<std::chrono::steady_clock::time_point> killAt;
    while (std::chrono::steady_clock::now() < (killAt ? *killAt : giveUp)) {
      pollfd p{fds[0], POLLIN, 0};
      if (poll(&p, 1, 1) > 0) {
        ssize_t n = read(fds[0], chunk, sizeof chunk);
        if (n <= 0) break;
        reports.Feed(chunk, static_cast<size_t>(n));
        if (!killAt) killAt = std::chrono::steady_clock::now() + delay;
      }
    }
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself with " << WEXITSTATUS(status);
    for (ssize_t n; (n = read(fds[0], chunk, sizeof chunk)) > 0;)
      reports.Feed(chunk, static_cast<size_t>(n));
    close(fds[0]);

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
        << "the stored profile is not one of the last two writes";
    if (now) {
      auto user = Stored();
      ASSERT_NE(user, nullptr);
      int gloves = user->GetItem(ItemID::glove);
      int tornados = user->GetItem(ItemID::tornado);
      // Coins paid exactly for the packs held, and every pack whole.
      EXPECT_EQ(user->GetItem(ItemID::coin) + kPrice * gloves, kStart);
      EXPECT_EQ(user->GetItem(ItemID::firework), 2 * gloves);
      // Each spin taken gave one reward: two tornados or one pearl.
      EXPECT_EQ(tornados % 2, 0);
      EXPECT_EQ(user->GetItem(ItemID::spin) + user->GetItem(ItemID::pearl) + tornados / 2, kStart);
    }
    CurrentUser::main = nullptr;
    stored = now;
    if (::testing::Test::HasFailure()) break;
  }
  EXPECT_GE(roundsWithWrites, 140);
  EXPECT_TRUE(stored.has_value());
}

}  // namespace
}  // namespace chipfall
