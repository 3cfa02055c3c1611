// The player profile: inventory rules, statistics, the stored and key-value forms, bad input.
#include <gtest/gtest.h>

#include "platform/log.h"
#include "platform/xml.h"
#include "profile/daily_spin_task.h"
#include "profile/life_system_task.h"
#include "profile/profile_choice.h"
#include "profile/rewarded_spin_task.h"
#include "profile_fixture.h"

namespace chipfall {
namespace {

using test::ProfileTest;

// Takes a player's profile through its whole life in storage: counts and level results are set on
// an in-memory user, written to the device store or to key-value JSON, then read back and
// compared. Other tests put hand-written text under the "currentUser" key, so that the reader
// meets damaged input while a log capture records what it reports. The outcome depends on state
// outside the user object: the store, the backup key and the initial counts held by the assistant.
// A test that loops over several texts must therefore clear what the previous round left behind.
class CurrentUserTest : public ProfileTest {};

TEST_F(CurrentUserTest, NewProfileReadsInitialCountsAndStartsOnLevelOne) {
  auto user = UserUtils::ReadProfileFromDevice();
  EXPECT_TRUE(user->sessions.empty());
  EXPECT_EQ(user->level(), 1);
  EXPECT_TRUE(user->inventory.empty());
  for (const InitialItem& row : assistant->firstStartInventory)
    EXPECT_EQ((*user)[row.type], row.initialCount) << ItemIDName(row.type);
  // Reading a count through operator[] adds an entry to the inventory, so the map that was empty
  // above is now full. This check has to stay after the loop; placed before it, the size would be
  // 0.
  EXPECT_EQ(user->inventory.size(), allItemIDs.size());
  EXPECT_EQ((*user)[ItemID::life], 5);
  EXPECT_EQ((*user)[ItemID::coin], 200);
  // Empty means that nothing differs from a new player's state, not that the inventory map holds
  // no entries: it was filled by the reads above.
  EXPECT_TRUE(user->IsEmpty());
}

TEST_F(CurrentUserTest, WritingACountSendsTheChangeOnlyWhenItChanges) {
  CurrentUser user;
  // An item without an entry already counts as its initial 200, so this write changes nothing and
  // must send no record.
  user[ItemID::coin] = 200;  // its initial count
  EXPECT_EQ(Analytics::Last("Item Count Changed"), nullptr);
  user[ItemID::coin] += 50;
  const AnalyticsRecord* e = Analytics::Last("Item Count Changed");
  ASSERT_NE(e, nullptr);
  // Balance is the signed change and Total the count after it: 200 + 50 gives 250. The record's
  // value repeats the change as a number.
  EXPECT_EQ(e->keys, (std::vector<std::string>{"ItemID:coin", "Balance:50", "Total:250"}));
  EXPECT_EQ(e->value, 50.0);
  EXPECT_FALSE(user.IsEmpty());  // level 1, but a count differs
}

TEST_F(CurrentUserTest, CountsAreClampedNeverWrapped) {
  CurrentUser user;
  LogCapture log;
  // 200 - 1000 would be -800, and the count stops at 0 instead.
  user[ItemID::coin] -= 1000;
  EXPECT_EQ(user[ItemID::coin], 0);
  user[ItemID::coin] = int64_t{std::numeric_limits<int32_t>::max()};
  // The sum is 2147483648, one more than a 32-bit count can hold. It has to be formed in a wider
  // type before clamping, or it would overflow first.
  user[ItemID::coin] += 1;
  EXPECT_EQ(user[ItemID::coin], std::numeric_limits<int32_t>::max());
  EXPECT_TRUE(log.Contains("outside", LogLevel::Warning));
}

TEST_F(CurrentUserTest, LevelIsOnePastTheHighestWonLevel) {
  CurrentUser user;
  for (int level = 1; level <= 5; ++level)
    user.UpdateLevelStatistic(level, [&](User::LevelStatistic& s) {
      // Level 4 is played but has no score, which does not count as a win. The gap does not hold
      // the player back: level 5 is won, so the level is 6.
      s.totalCount = 1;
      s.bestScore = level == 4 ? 0 : 100 * level;
    });
  EXPECT_EQ(user.level(), 6);
  EXPECT_EQ(user.GetScore(4), 0);
  EXPECT_EQ(user.GetScore(5), 500);
  // A level without any statistic scores 0, the same as one played and not won.
  EXPECT_EQ(user.GetScore(77), 0);
  user.sessions.erase(5);
  // With 5 gone and 4 never won, the highest won level is 3, hence 4.
  EXPECT_EQ(user.level(), 4);
  EXPECT_FALSE(user.IsEmpty());
}

TEST_F(CurrentUserTest, StoredFormKeepsElementAndAttributeOrder) {
  CurrentUser user;
  user.userID = "u1";
  user.hardwareID = "dev";
  user.name = "Ann";
  user.lastSave = DateTime(638000000000000000);
  user.lifeSystem->nextLifeTime = DateTime(638000000000000001);
  user.dailySpin->zone = TimeSpan(36000000000);
  // Coin is set after tornado but comes first in the text, because items are written in order of
  // their number, 0 before 102.
  user[ItemID::tornado] = 4;
  user[ItemID::coin] = 7;
  // The braces fill the fields in declaration order, which the text below shows as score, total,
  // successed, failed and escaped. Reordering the fields would silently change the meaning of
  // these lists.
  user.UpdateLevelStatistic(3, [](auto& s) { s = {10, 4, 1, 2, 1}; });
  // Times that are not set leave no attribute: the life element has no unlimited time here, and
  // rewardedspin is written bare. The elements themselves must still be there, since the reader
  // refuses a profile without them.
  EXPECT_EQ(user.SerializeText(),
            "<user lastSave=\"638000000000000000\" id=\"u1\" device=\"dev\" name=\"Ann\">"
            "<life time=\"638000000000000001\"/><dailyspin zone=\"36000000000\"/>"
            "<rewardedspin/><inventory><item item=\"0\" count=\"7\"/>"
            "<item item=\"102\" count=\"4\"/></inventory><sessions>"
            "<session level=\"3\" score=\"10\" total=\"4\" successed=\"1\" failed=\"2\" "
            "escaped=\"1\"/></sessions></user>");
}

TEST_F(CurrentUserTest, ProfileSurvivesAWriteAndReadAndSessionCountIsRecomputed) {
  CurrentUser user;
  user.name = "Bo";
  // A deliberately wrong total. The reader ignores it and adds up the sessions instead: 3 + 4 = 7.
  user.sessionCount = 999;
  user[ItemID::spin] = 3;
  user.UpdateLevelStatistic(1, [](auto& s) { s = {50, 3, 1, 1, 1}; });
  user.UpdateLevelStatistic(2, [](auto& s) { s = {0, 4, 0, 4, 0}; });
  user.rewardedSpin->nextReward = T0();
  UserUtils::WriteProfileOnDevice(user);
  EXPECT_GE(store().flushCount(), 1);

  auto back = UserUtils::ReadProfileFromDevice();
  EXPECT_EQ(back->name, "Bo");
  EXPECT_EQ(back->hardwareID, user.hardwareID);
  EXPECT_EQ(back->inventory, user.inventory);
  EXPECT_EQ(back->sessions, user.sessions);
  EXPECT_EQ(back->sessionCount, 7);
  EXPECT_EQ(back->rewardedSpin->nextReward, T0());
  // Writing to the device does not stamp a save time by itself, so one that was never set stays
  // unset.
  EXPECT_FALSE(back->lastSave.has_value());
  EXPECT_EQ(back->SerializeText().find("lastSave"), std::string::npos);
  // Comparing the whole text also catches stored fields that have no check of their own above.
  EXPECT_EQ(back->SerializeText(), user.SerializeText());
}

TEST_F(CurrentUserTest, LaterDuplicateItemsReplaceEarlierOnes) {
  store().Set("currentUser",
              "<user><life/><dailyspin/><rewardedspin/><inventory><item item=\"0\" count=\"5\"/>"
              "<item item=\"0\" count=\"9\"/></inventory><sessions/></user>");
  // The later entry wins outright: 9, not the first 5 and not the sum 14.
  EXPECT_EQ((*UserUtils::ReadProfileFromDevice())[ItemID::coin], 9);
}

// Each text is unreadable as a whole: the profile reads as new, the text stays stored, and the
// first write keeps it under the backup key.
TEST_F(CurrentUserTest, UnreadableProfilesReadAsNewAndAreBackedUpBeforeTheFirstWrite) {
  // The control text: it has the elements and attributes that the cases below lack or spoil, and
  // is read at the end to show that a good profile still loads after the failures.
  const std::string good =
      "<user><life/><dailyspin/><rewardedspin/><inventory/><sessions>"
      "<session level=\"1\" score=\"1\" total=\"1\" successed=\"1\" failed=\"0\" escaped=\"0\"/>"
      "</sessions></user>";
  struct Case {
    const char* what;
    std::string text;
    // A fragment that the logged error must contain, so that a case cannot pass by failing for
    // some other reason.
    const char* logged;
  } cases[] = {
      {"not XML", "<user><life", "currentUser"},
      {"no escaped",
       "<user><life/><dailyspin/><rewardedspin/><inventory/><sessions>"
       "<session level=\"1\" score=\"1\" total=\"1\" successed=\"1\" failed=\"0\"/>"
       "</sessions></user>",
       "escaped"},
      {"no life", "<user><dailyspin/><rewardedspin/><inventory/><sessions/></user>", "<life>"},
      {"no rewardedspin", "<user><life/><dailyspin/><inventory/><sessions/></user>",
       "<rewardedspin>"},
      {"no inventory", "<user><life/><dailyspin/><rewardedspin/><sessions/></user>", "<inventory>"},
      {"score not a number",
       "<user><life/><dailyspin/><rewardedspin/><inventory/><sessions>"
       "<session level=\"1\" score=\"x\" total=\"1\" successed=\"1\" "
       "failed=\"0\" escaped=\"0\"/></sessions></user>",
       "score"},
      {"count not a number",
       "<user><life/><dailyspin/><rewardedspin/><inventory>"
       "<item item=\"0\" count=\"12abc\"/></inventory><sessions/></user>",
       "count"},
      {"bad life time",
       "<user><life time=\"soon\"/><dailyspin/><rewardedspin/><inventory/>"
       "<sessions/></user>",
       "time"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The previous case left its text under the backup key. Without this, the check that reading
    // alone makes no backup would fail from the second case on.
    store().Delete(UserUtils::backupKey);
    store().Set("currentUser", c.text);
    LogCapture log;
    auto user = UserUtils::ReadProfileFromDevice();
    EXPECT_TRUE(user->sessions.empty());
    EXPECT_TRUE(log.Contains(c.logged, LogLevel::Error));
    EXPECT_EQ(store().Get("currentUser"), c.text);
    EXPECT_FALSE(store().Has(UserUtils::backupKey));
    user->Save();
    EXPECT_EQ(store().Get(UserUtils::backupKey), c.text);
    EXPECT_TRUE(log.Contains(UserUtils::backupKey, LogLevel::Warning));
    // By now the stored text is the new, empty profile. A second backup would overwrite the
    // player's only copy of the unreadable text with it.
    user->Save();  // only the first write backs up
    EXPECT_EQ(store().Get(UserUtils::backupKey), c.text);
  }
  store().Set("currentUser", good);
  EXPECT_EQ(UserUtils::ReadProfileFromDevice()->level(), 2);
}

// These counts are whole numbers outside the range, unlike "12abc", which makes the entire profile
// unreadable. Here 2147483648 is one past the 32-bit maximum, and the last text does not even fit
// 64 bits.
TEST_F(CurrentUserTest, BrokenCountsAreAnErrorForThatItemOnly) {
  for (const char* count : {"-3", "2147483648", "99999999999999999999999"}) {
    SCOPED_TRACE(count);
    store().Delete(UserUtils::backupKey);
    const std::string text = std::string(
                                 "<user><life/><dailyspin/><rewardedspin/><inventory>"
                                 "<item item=\"0\" count=\"") +
                             count +
                             "\"/><item item=\"11\" count=\"6\"/></inventory><sessions/></user>";
    store().Set("currentUser", text);
    LogCapture log;
    auto user = UserUtils::ReadProfileFromDevice();
    EXPECT_TRUE(log.Contains(std::string("count \"") + count + "\" of item coin", LogLevel::Error));
    // This must come before the next check, because reading the coin count through operator[]
    // would create the entry. The refused item is simply absent, so it falls back to its initial
    // 200.
    EXPECT_FALSE(user->inventory.count(ItemID::coin));
    EXPECT_EQ((*user)[ItemID::coin], 200);
    EXPECT_EQ((*user)[ItemID::paint], 6);
    // The tampered text is not lost: the first write keeps it under the backup key.
    EXPECT_FALSE(store().Has(UserUtils::backupKey));
    user->Save();
    EXPECT_EQ(store().Get(UserUtils::backupKey), text);
    EXPECT_NE(store().Get("currentUser"), text);
  }
}

TEST_F(CurrentUserTest, KeyValueFormRoundTrips) {
  CurrentUser user;
  user.name = "Cy";
  user[ItemID::pearl] = 8;
  user.UpdateLevelStatistic(2, [](auto& s) { s = {300, 5, 1, 4, 0}; });
  user.lifeSystem->unlimitedLivesEnd = DateTime(5);
  std::string json = user.SerializeJSON();
  // An unset time travels as null in the key-value form, whereas the stored form leaves the
  // attribute out.
  EXPECT_NE(json.find("\"life\":{\"time\":null,\"unlimited\":5}"), std::string::npos) << json;
  EXPECT_NE(json.find("\"inventory\":{\"13\":8}"), std::string::npos) << json;
  EXPECT_NE(json.find("\"score\":{\"2\":300}"), std::string::npos) << json;

  auto back = CurrentUser::DeserializeJSON(json);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->name, "Cy");
  EXPECT_EQ(back->hardwareID, user.hardwareID);
  EXPECT_EQ((*back)[ItemID::pearl], 8);
  EXPECT_EQ(back->GetScore(2), 300);
  EXPECT_EQ(back->sessions[2].totalCount, 0);  // only the best score travels
  EXPECT_EQ(back->lifeSystem->unlimitedLivesEnd, DateTime(5));
  EXPECT_FALSE(back->lifeSystem->nextLifeTime.has_value());
}

TEST_F(CurrentUserTest, KeyValueReadersLogFailuresAndGiveNothing) {
  // In turn: no text at all, a list where an object is needed, a count that is text, a level key
  // that is not a number, and a tick count with a fraction.
  for (const char* text : {"", "[1,2]", "{\"inventory\":{\"0\":\"many\"}}",
                           "{\"score\":{\"one\":5}}", "{\"life\":{\"time\":1.5}}"}) {
    SCOPED_TRACE(text);
    LogCapture log;
    EXPECT_EQ(CurrentUser::DeserializeJSON(text), nullptr);
    // Exactly one error for each text: a fault deep inside is reported once, not again at each
    // level on the way out.
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
  }
  auto f = FriendUser::DeserializeJSON(R"({"userID":"x","fbID":"f","name":"N","score":{"4":9}})");
  ASSERT_TRUE(f.has_value());
  EXPECT_EQ(f->facebookID, "f");
  EXPECT_EQ(f->GetScore(4), 9);
  LogCapture log;
  EXPECT_FALSE(FriendUser::DeserializeJSON(R"({"name":5})").has_value());
  EXPECT_TRUE(log.Contains("friend", LogLevel::Error));
}

TEST_F(CurrentUserTest, ProfileChoiceRules) {
  auto make = [](std::string userID, std::string device, bool progress,
                 std::optional<int64_t> lastSave) {
    auto u = std::make_shared<CurrentUser>();
    u->userID = userID;
    u->hardwareID = device;
    // Progress here means one won level, the difference the last three cases turn on.
    if (progress) u->UpdateLevelStatistic(1, [](auto& s) { s.bestScore = 10; });
    if (lastSave) u->lastSave = DateTime(*lastSave);
    return u;
  };
  // With one shared account the later save wins, and a remote profile without a save time beats a
  // device profile that has one. Two different accounts conflict. When the device has no account,
  // progress decides: both played is a conflict, only the remote played takes the remote, and
  // neither played keeps the device.
  struct Case {
    const char* what;
    std::shared_ptr<CurrentUser> device, remote;
    ProfileChoice expected;
  } cases[] = {
      {"no remote", make("", "d", true, {}), nullptr, ProfileChoice::Device},
      {"other account", make("a", "d", false, {}), make("b", "d", false, {}),
       ProfileChoice::Conflict},
      {"same, remote newer", make("a", "d", false, 1), make("a", "d", false, 2),
       ProfileChoice::Remote},
      {"same, device newer", make("a", "d", false, 3), make("a", "d", false, 2),
       ProfileChoice::Device},
      {"same, one unsaved", make("a", "d", false, 3), make("a", "d", false, {}),
       ProfileChoice::Remote},
      {"no account, both played", make("", "d", true, {}), make("x", "e", true, {}),
       ProfileChoice::Conflict},
      {"no account, remote played", make("", "d", false, {}), make("x", "e", true, {}),
       ProfileChoice::Remote},
      {"no account, neither played", make("", "d", false, {}), make("x", "e", false, {}),
       ProfileChoice::Device},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ChooseProfile(*c.device, c.remote.get()), c.expected) << c.what;
}

}  // namespace
}  // namespace chipfall
