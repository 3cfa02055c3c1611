// A child process that buys shop packs and spins the wheel as fast as it can is killed at random
// moments; the stored profile must always read, be the state of one of its last two writes, and
// never hold coins paid without the items, a spin taken without its reward, or the reverse.
#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <set>

#include "common/store_kill.h"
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

[[noreturn]] void RunChild(const std::filesystem::path& db, int fd) {
  Log::MuteDefaultSink(true);
  Settings::SetMain(
      std::make_unique<test::ReportingStore>(std::make_unique<SqliteSettingsStore>(db), fd,
                                             std::set<std::string>{UserUtils::userSaveKey}));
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

class MetaKillTest : public test::MetaTest {};

TEST_F(MetaKillTest, APurchaseOrASpinIsStoredWholeOrNotAtAll) {
  testing::TempDir dir("meta-kill");
  auto db = dir.path() / "settings.db";
  std::mt19937 random(2026);
  std::optional<std::string> stored;
  int roundsWithWrites = 0;
  for (int round = 0; round < 150; ++round) {
    SCOPED_TRACE(round);
    Settings::SetMain(nullptr);  // no open connection crosses the fork
    test::StoreReports reports;
    // The kill comes at a random moment after the child's first write began (its start-up
    // takes a while on a busy machine), within five seconds at most.
    auto delay = std::chrono::microseconds(std::uniform_int_distribution<int>(0, 15000)(random));
    auto killAt = test::KillAfter([](const test::StoreReports& r) { return r.wrote(); }, delay,
                                  test::KillClock::now() + std::chrono::seconds(5));
    ASSERT_NO_FATAL_FAILURE(test::RunAndKill([&](int fd) { RunChild(db, fd); }, killAt, reports));
    if (reports.wrote()) ++roundsWithWrites;

    Settings::SetMain(std::make_unique<SqliteSettingsStore>(db));
    std::optional<std::string> now = Settings::main().Get(UserUtils::userSaveKey);
    EXPECT_TRUE(reports.IsOneOfLastTwoWrites(UserUtils::userSaveKey, stored, now))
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
