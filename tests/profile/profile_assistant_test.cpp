// The profile manager: shipped configuration, saving on pages, maintenance and debug commands.
#include <gtest/gtest.h>

#include "platform/log.h"
#include "platform/xml.h"
#include "presentation/scene_config.h"
#include "presentation/ui_assistant.h"
#include "profile/life_system_task.h"
#include "profile_fixture.h"

namespace chipfall {
namespace {

using test::ProfileTest;

// Drives the profile manager through its own calls, its debug commands and a page event, then
// looks at what they leave behind in the main profile, the device store and the scheduled
// notifications. Hooks for the level map, the saved session and the level catalogue are static, so
// a test installs its own before the call that uses them. Saving depends on two further states, a
// connection in progress and the trusted clock, and the tests set these in a deliberate order.
class ProfileAssistantTest : public ProfileTest {};

TEST_F(ProfileAssistantTest, ShippedConfigurationHasARowForEveryItemAndTwoTimeServers) {
  for (ItemID id : allItemIDs) {
    int rows = 0;
    // Adds 1 for each matching row, so the total exposes a doubled row as well as a missing one.
    for (auto& r : assistant->firstStartInventory) rows += r.type == id;
    EXPECT_EQ(rows, 1) << ItemIDName(id);
  }
  EXPECT_EQ(CurrentUser::InitialCount(ItemID::life), 5);
  EXPECT_EQ(CurrentUser::InitialCount(ItemID::lifeslot), 5);
  EXPECT_EQ(CurrentUser::InitialCount(ItemID::coin), 200);
  EXPECT_EQ(CurrentUser::InitialCount(ItemID::spin), 1);
  EXPECT_EQ(TrueTime::ntpServers.size(), 2u);
  EXPECT_EQ(TrueTime::ntpTimeoutMs, 3000);
}

TEST_F(ProfileAssistantTest, ConfigurationFaultsAreReportedWithFileAndLine) {
  XmlDocument doc = LoadXmlText(
      "<scene>\n<ProfileAssistant>\n<item type=\"coin\" initialCount=\"1\"/>\n"
      "<item type=\"gold\" initialCount=\"1\"/>\n</ProfileAssistant>\n</scene>",
      "bad.xml");
  ProfileAssistant other;
  // Faults are gathered in a list instead of stopping at the first, so the unknown item and the
  // missing rows are reported together.
  auto errors = ConfigureFromScene(doc, "ProfileAssistant", [&](Config& c) { other.Configure(c); });
  // Stops the test here if the list is empty, as the next lines index its first entry.
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors[0].find("bad.xml:4"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("gold"), std::string::npos);
  bool missingLife = false;
  for (auto& e : errors) missingLife |= e.find("no row for \"life\"") != std::string::npos;
  EXPECT_TRUE(missingLife);
}

TEST_F(ProfileAssistantTest, AwakeReadsTheStoredProfileAndRegistersTheDebugCommands) {
  CurrentUser stored;
  stored.name = "Dee";
  stored.Save();
  assistant->Awake();
  ASSERT_TRUE(CurrentUser::main);
  EXPECT_EQ(CurrentUser::main->name, "Dee");
  std::vector<std::string> names;
  for (auto& c : DebugCommands::All()) names.push_back(c.first);
  EXPECT_EQ(names, (std::vector<std::string>{"Clear Data", "Unlock all levels", "Add Lifes",
                                             "Add Coins", "Add Some Stuff"}));
  EXPECT_EQ(ItemCounter::countProvider(ItemID::coin), 200);

  ASSERT_TRUE(DebugCommands::Run("Add Coins"));
  EXPECT_EQ((*CurrentUser::main)[ItemID::coin], 300);
  int refreshes = 0;
  // The handler refers to a local variable, so it has to be removed before the test ends;
  // otherwise a later refresh would write to a dead one.
  ItemCounter::refresh.Add([&] { ++refreshes; });
  DebugCommands::Run("Add Some Stuff");
  ItemCounter::refresh.Clear();
  EXPECT_EQ(refreshes, 9);
  // 300 after the previous command, plus 10.
  EXPECT_EQ((*CurrentUser::main)[ItemID::coin], 310);
  EXPECT_EQ((*CurrentUser::main)[ItemID::tornado], 12);
  // The command leaves lives alone.
  EXPECT_EQ((*CurrentUser::main)[ItemID::life], 5);
  // Read from the device, which shows that the command also saved: the initial 1 spin plus 10.
  EXPECT_EQ((*UserUtils::ReadProfileFromDevice())[ItemID::spin], 11);
  EXPECT_FALSE(DebugCommands::Run("No such command"));

  // Removes the copy saved by the commands, so that its return can only come from the page event.
  store().Delete("currentUser");
  UIAssistant::Page page;
  page.name = "Map";
  UIAssistant::onShowPage.Raise(page);
  EXPECT_TRUE(store().Has("currentUser"));
}

TEST_F(ProfileAssistantTest, PagesSaveAndSavePagesStampTheOnlineSaveAtMostEvery3Seconds) {
  NewMain();
  // While a connection is in progress nothing is saved, not even the device copy.
  assistant->isConnecting = true;
  assistant->TryToSaveProfile("Map", {"SAVE"});
  EXPECT_FALSE(store().Has("currentUser"));
  assistant->isConnecting = false;
  assistant->TryToSaveProfile("Map", {"SAVE"});  // clock unknown: device copy only
  EXPECT_TRUE(store().Has("currentUser"));
  EXPECT_FALSE(CurrentUser::main->lastSave.has_value());

  TrueTime::SetTrustedTime(T0());
  // Lifts the 3-second limit, so that an earlier attempt cannot hold back the stamp expected next.
  ProfileAssistant::saveAccess.Break();
  assistant->TryToSaveProfile("Map", {"ADS", "SAVE"});
  EXPECT_EQ(CurrentUser::main->lastSave, T0());
  EXPECT_EQ(UserUtils::ReadProfileFromDevice()->lastSave, T0());
  // Moves the trusted time, so a new stamp would read T0 plus one second and be noticed.
  TrueTime::Tick(TimeSpan::FromSeconds(1));
  assistant->TryToSaveProfile("Map", {"SAVE"});
  EXPECT_EQ(CurrentUser::main->lastSave, T0());  // within 3 s of wall-clock time
  assistant->TryToSaveProfile("Shop", {});
  EXPECT_EQ(CurrentUser::main->lastSave, T0());
}

TEST_F(ProfileAssistantTest, ClearDataStartsANewProfileAndCallsTheHooks) {
  // This reference belongs to the profile that ClearData replaces, so the final check goes through
  // CurrentUser::main instead.
  CurrentUser& old = NewMain();
  old[ItemID::coin] = 5;
  old.Save();
  std::vector<std::string> calls;
  ProfileAssistant::removeSavedSession = [&] { calls.push_back("session"); };
  ProfileAssistant::refreshLevelMap = [&] { calls.push_back("map"); };
  assistant->ClearData();
  EXPECT_EQ(calls, (std::vector<std::string>{"session", "map"}));
  // The new profile exists in memory only until something saves it.
  EXPECT_FALSE(store().Has("currentUser"));
  EXPECT_EQ((*CurrentUser::main)[ItemID::coin], 200);
}

TEST_F(ProfileAssistantTest, UnlockAllLevelsWinsOnlyLevelsNotYetWon) {
  CurrentUser& user = NewMain();
  user.UpdateLevelStatistic(2, [](auto& s) { s.bestScore = 900; });
  // Played but never won: unlocking must give this level a score of 1 and keep its 2 failures,
  // while level 2 keeps its 900.
  user.UpdateLevelStatistic(3, [](auto& s) { s.failedCount = 2; });
  ProfileAssistant::catalogueLevelCount = [] { return 4; };
  int refreshed = 0;
  ProfileAssistant::refreshLevelMap = [&] { ++refreshed; };
  assistant->UnlockAllLevels();
  EXPECT_EQ(user.GetScore(1), 1);
  EXPECT_EQ(user.GetScore(2), 900);
  EXPECT_EQ(user.GetScore(3), 1);
  EXPECT_EQ(user.sessions[3].failedCount, 2);
  // Levels 1 to 4 now count as won, so the player stands on 5, one past the catalogue.
  EXPECT_EQ(user.level(), 5);
  // One refresh for the whole run, not one per level.
  EXPECT_EQ(refreshed, 1);
  EXPECT_EQ(UserUtils::ReadProfileFromDevice()->level(), 5);
}

TEST_F(ProfileAssistantTest, AbsenceRemindersAreScheduledThreeDaysAheadTwelveSecondsApart) {
  assistant->Start();
  ASSERT_EQ(notifications->scheduled.size(), 3u);
  // Three days are 3 * 24 * 3600 = 259200 seconds, and each later reminder adds 12.
  EXPECT_EQ(notifications->scheduled["IMissYou1"].delaySeconds, 259200);
  EXPECT_EQ(notifications->scheduled["IMissYou2"].delaySeconds, 259212);
  EXPECT_EQ(notifications->scheduled["IMissYou3"].delaySeconds, 259224);
  EXPECT_EQ(notifications->scheduled["IMissYou3"].message, "notifications/i-miss-you-message3");
  EXPECT_EQ(notifications->scheduled["IMissYou1"].title, "notifications/i-miss-you-title");
}

TEST_F(ProfileAssistantTest, UnlimitedLivesCommands) {
  NewMain();
  (*CurrentUser::main)[ItemID::life] = 0;
  TrueTime::SetTrustedTime(T0());
  assistant->SetUnlimitedLivesDay();
  EXPECT_EQ(CurrentUser::main->lifeSystem->unlimitedLivesEnd, T0() + TimeSpan::FromHours(24));
  EXPECT_EQ((*CurrentUser::main)[ItemID::life], 5);
  assistant->SetUnlimitedLivesHour();
  // The new period replaces the old one, even a longer one: the end is one hour from now, not 25.
  EXPECT_EQ(CurrentUser::main->lifeSystem->unlimitedLivesEnd, T0() + TimeSpan::FromHours(1));
}

}  // namespace
}  // namespace chipfall
