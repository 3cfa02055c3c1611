// Lives on a fixed trusted clock: catch-up, timer text, progress, unlimited lives, burning.
#include <gtest/gtest.h>

#include "platform/log.h"
#include "platform/resources.h"
#include "presentation/localization_assistant.h"
#include "profile/life_system_task.h"
#include "profile/scheduled_task.h"
#include "profile_fixture.h"

namespace chipfall {
namespace {

using test::ProfileTest;
using Life = CurrentUser::LifeSystemTask;

// Checks how lives refill, run out and become unlimited, on a clock that the tests move by hand so
// that expected times are exact. Setup fixes the trusted time at T0; a tick moves it on, and a
// reset makes it unknown. The refill works on two values of the main profile, the life count and
// the next-life time, and the timer text, progress and reminder follow from them. The helpers go
// through CurrentUser::main, so a test must install a profile before using them.
class LifeSystemTaskTest : public ProfileTest {
 protected:
  void SetUp() override {
    ProfileTest::SetUp();
    TrueTime::SetTrustedTime(T0());
  }
  // Looks the task up on each call, so after NewMain it gives the new profile's task. A reference
  // kept across NewMain would still point at the old one.
  Life& life() { return *CurrentUser::main->lifeSystem; }
  int lives() { return (*CurrentUser::main)[ItemID::life]; }
  TimeSpan Minutes(double m) { return TimeSpan::FromMinutes(m); }
};

// Refills are counted at their due times, 30 minutes apart, not from the moment of the update.
// With 2 lives and 100 minutes past, lives fell due 100, 70 and 40 minutes ago, which makes 5. The
// one that would follow 10 minutes ago is not given, as the slots are full.
TEST_F(LifeSystemTaskTest, OneUpdateCatchesUpOnMissedRefills) {
  struct Case {
    int lives;
    // Minutes since the next life fell due; a negative number puts it in the future.
    double minutesPast;
    int expectedLives;
    std::optional<double> expectedNextInMinutes;
  } cases[] = {
      {2, 100, 5, std::nullopt},  // three lives, full: the timer stops
      {1, 45, 3, 15},             // two lives, the third one 15 minutes ahead
      {4, 0.5, 5, std::nullopt},
      {0, -10, 0, 10},  // not due yet: nothing changes
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lives);
    CurrentUser& user = NewMain();
    user[ItemID::life] = c.lives;
    life().nextLifeTime = T0() - Minutes(c.minutesPast);
    life().Update();
    EXPECT_EQ(lives(), c.expectedLives);
    if (c.expectedNextInMinutes)
      EXPECT_EQ(life().nextLifeTime, T0() + Minutes(*c.expectedNextInMinutes));
    else
      EXPECT_FALSE(life().nextLifeTime.has_value());
  }
}

TEST_F(LifeSystemTaskTest, TimerAndProgressText) {
  CurrentUser& user = NewMain();
  user[ItemID::life] = 3;
  // Progress is the share of the cooldown already waited: 90 of 120 minutes remain, so 1 - 90/120
  // = 0.25.
  life().cooldownTime = Minutes(120);
  life().nextLifeTime = T0() + Minutes(90);
  EXPECT_EQ(life().GetTimer(), "01:30:00");
  EXPECT_FLOAT_EQ(life().GetLifeProgression(), 0.25f);
  life().nextLifeTime = T0() - Minutes(1);  // due, not yet counted
  // A time already past shows one whole cooldown, here 120 minutes, rather than 00:00:00.
  EXPECT_EQ(life().GetTimer(), "02:00:00");
  EXPECT_FLOAT_EQ(life().GetLifeProgression(), 1.0f);
  // The unlimited period takes over the timer although a next-life time is still set. Hours run on
  // past 24 instead of turning into days.
  life().unlimitedLivesEnd = T0() + TimeSpan::FromHours(25);
  EXPECT_EQ(life().GetTimer(), "25:00:00");
  EXPECT_FLOAT_EQ(life().GetUnlimitedHours(), 25.0f);
  life().unlimitedLivesEnd.reset();
  life().nextLifeTime.reset();
  EXPECT_EQ(life().GetTimer(), "...");
  EXPECT_FLOAT_EQ(life().GetLifeProgression(), 1.0f);

  TrueTime::Reset();  // clock unknown: the lives wait, and the counter says why
  life().nextLifeTime = T0();
  // The bare phrase key is expected, because this test loads no language file.
  EXPECT_EQ(life().GetTimer(), "ui/lives-offline");
  EXPECT_FLOAT_EQ(life().GetLifeProgression(), 0.0f);
  EXPECT_FLOAT_EQ(life().GetUnlimitedHours(), 0.0f);
  // With full lives nothing is waiting for the clock, so the offline text gives way to the neutral
  // one.
  user[ItemID::life] = 5;
  life().nextLifeTime.reset();
  EXPECT_EQ(life().GetTimer(), "...");
}

TEST_F(LifeSystemTaskTest, OfflineTheCounterSaysLivesRefillOnceOnline) {
  auto old = Resources::SetRoot(std::filesystem::path(CHIPFALL_TEST_DIR) / ".." / "content");
  LocalizationAssistant loc;
  loc.Start();
  // The old root is put back as soon as the phrases are loaded, so that later tests find their
  // resources where they expect them.
  Resources::SetRoot(old);
  std::string text = LocalizationAssistant::Text("ui/lives-offline");
  EXPECT_NE(text, "ui/lives-offline") << "the language file has no such phrase";
  EXPECT_NE(text.find("online"), std::string::npos) << text;
  TrueTime::Reset();
  CurrentUser& user = NewMain();
  // Below the five slots on purpose: with full lives the timer would show "..." even offline.
  user[ItemID::life] = 2;
  EXPECT_EQ(life().GetTimer(), text);
  TrueTime::SetTrustedTime(T0());  // the time arrives: the refill starts and the timer shows it
  // No next-life time was ever set, so the refill begins now with a full period of 30 minutes.
  EXPECT_EQ(life().GetTimer(), "00:30:00");
}

TEST(FormatTimer, WholeHoursMinutesSecondsAndNothingBelowZero) {
  struct Case {
    int64_t seconds;
    const char* text;
  } cases[] = {
      {0, "00:00:00"},  {59, "00:00:59"},    {90 * 60, "01:30:00"},    {25 * 3600, "25:00:00"},
      {-1, "00:00:00"}, {-3661, "00:00:00"}, {-25 * 3600, "00:00:00"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FormatTimer(TimeSpan(c.seconds * TimeSpan::kTicksPerSecond)), c.text) << c.seconds;
  // The smallest span below zero, checked separately because the table holds whole seconds only.
  EXPECT_EQ(FormatTimer(TimeSpan(-1)), "00:00:00");  // a tick past
}

TEST_F(LifeSystemTaskTest, ANextLifeTimeFurtherThanOnePeriodAheadIsCappedOnReading) {
  struct Case {
    const char* name;
    TimeSpan ahead;
    TimeSpan expected;
    // The cap is measured from the trusted time. When that is unknown during reading, it has to be
    // applied once the time arrives, and the result must be the same.
    bool clockKnownWhenRead;
  } cases[] = {
      {"ten days ahead", TimeSpan::FromDays(10), Minutes(30), true},
      {"ten days ahead, clock known later", TimeSpan::FromDays(10), Minutes(30), false},
      {"a year ahead", TimeSpan::FromDays(365), Minutes(30), true},
      {"within the period", Minutes(20), Minutes(20), true},
      {"exactly one period", Minutes(30), Minutes(30), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A case may end with the clock changed, so each one starts again from a known T0.
    TrueTime::Reset();
    TrueTime::SetTrustedTime(T0());
    CurrentUser& user = NewMain();
    user[ItemID::life] = 2;
    life().nextLifeTime = T0() + c.ahead;
    user.Save();
    // Drops the profile in memory, so the checks below see what was read from the device.
    CurrentUser::main = nullptr;
    if (!c.clockKnownWhenRead) TrueTime::Reset();
    CurrentUser::main = UserUtils::ReadProfileFromDevice();
    if (!c.clockKnownWhenRead) TrueTime::SetTrustedTime(T0());
    EXPECT_EQ(life().nextLifeTime, T0() + c.expected);
    EXPECT_GE(life().GetLifeProgression(), 0.0f);
    EXPECT_LE(life().GetLifeProgression(), 1.0f);
    // This compares text, which follows the order of the times here because the fields are padded
    // to two digits.
    EXPECT_LE(life().GetTimer(), "00:30:00");
    // The capped time is what the device keeps.
    EXPECT_EQ(UserUtils::ReadProfileFromDevice()->lifeSystem->nextLifeTime, T0() + c.expected);
  }
}

TEST_F(LifeSystemTaskTest, ProgressStaysWithinZeroAndOne) {
  CurrentUser& user = NewMain();
  user[ItemID::life] = 1;
  life().nextLifeTime = T0() + TimeSpan::FromDays(10);  // set behind the cap's back
  // Ten days are 480 periods of 30 minutes, so the plain formula would give 1 - 480 = -479.
  EXPECT_FLOAT_EQ(life().GetLifeProgression(), 0.0f);
  // A cooldown of zero leaves nothing to divide by, and the progress counts as complete.
  life().cooldownTime = TimeSpan();
  EXPECT_FLOAT_EQ(life().GetLifeProgression(), 1.0f);
}

TEST_F(LifeSystemTaskTest, OutOfRangeTickCountsAreRefusedAndTheRestOfTheProfileIsRead) {
  // The first two are valid integers outside the range of dates. The last two are too long for 64
  // bits, so they must be refused while the number is being converted.
  const char* tampered[] = {"-5", "3155378976000000000", "99999999999999999999999",
                            "-99999999999999999999999"};
  for (const char* ticks : tampered) {
    SCOPED_TRACE(ticks);
    LogCapture log;
    // Item 1 is the life count. With 2 of 5 lives there is something to refill, which is why a
    // timer is expected below.
    store().Set("currentUser", std::string("<user lastSave=\"") + ticks +
                                   "\" id=\"\" device=\"d\" name=\"\"><life time=\"" + ticks +
                                   "\" unlimited=\"" + ticks +
                                   "\"/><dailyspin/><rewardedspin time=\"" + ticks +
                                   "\"/><inventory><item item=\"0\" count=\"77\"/><item "
                                   "item=\"1\" count=\"2\"/></inventory><sessions/></user>");
    CurrentUser::main = UserUtils::ReadProfileFromDevice();
    // The profile still counts as readable: a number out of range costs only that time, while a
    // time that is no number at all, such as "soon", refuses the whole text.
    EXPECT_FALSE(UserUtils::unreadableText.has_value());
    EXPECT_EQ((*CurrentUser::main)[ItemID::coin], 77);
    EXPECT_FALSE(CurrentUser::main->lastSave.has_value());
    EXPECT_FALSE(life().unlimitedLivesEnd.has_value());
    // The refill starts afresh rather than at a time that is no date.
    EXPECT_EQ(life().nextLifeTime, T0() + Minutes(30));
    EXPECT_EQ(life().GetTimer(), "00:30:00");
    EXPECT_GE(log.Count(LogLevel::Error), 3u);
    EXPECT_TRUE(log.Contains("not a date"));
    // The key-value form refuses them the same way.
    Life other(nullptr);
    other.Deserialize(JsonMap{{"time", int64_t{-5}}, {"unlimited", DateTime::kMaxTicks + 1}});
    EXPECT_FALSE(other.nextLifeTime.has_value());
    EXPECT_FALSE(other.unlimitedLivesEnd.has_value());
    CurrentUser::main = nullptr;
  }
}

TEST_F(LifeSystemTaskTest, BurningRespectsUnlimitedLivesOnlyWhileTheClockIsKnown) {
  CurrentUser& user = NewMain();
  life().unlimitedLivesEnd = T0() + TimeSpan::FromHours(2);
  life().BurnLife();
  EXPECT_EQ(lives(), 5);
  TrueTime::Reset();
  // Without a trusted time nobody can tell whether the unlimited period still runs, so a life is
  // taken even though the end time is set.
  life().BurnLife();
  EXPECT_EQ(lives(), 4);
  user[ItemID::life] = 0;
  // Burning at zero leaves the count at zero.
  life().BurnLife();
  EXPECT_EQ(lives(), 0);
}

TEST_F(LifeSystemTaskTest, UnlimitedLivesFillUpAndEndOnTime) {
  CurrentUser& user = NewMain();
  user[ItemID::life] = 1;
  life().nextLifeTime = T0() + Minutes(10);
  // The argument is in hours. Starting the period fills the lives, stops the refill timer and
  // cancels the pending reminder, since nothing is left to wait for.
  ASSERT_TRUE(life().SetUnlimitedLives(1));
  EXPECT_EQ(life().unlimitedLivesEnd, T0() + TimeSpan::FromHours(1));
  EXPECT_EQ(lives(), 5);
  EXPECT_FALSE(life().nextLifeTime.has_value());
  EXPECT_TRUE(life().HasLife());
  EXPECT_EQ(notifications->cancelled.back(), "Lives");

  // One minute past the end of the hour: the tick itself clears the end time.
  TrueTime::Tick(Minutes(61));
  EXPECT_FALSE(life().unlimitedLivesEnd.has_value());
  TrueTime::Reset();
  // The end is reckoned from the trusted time, so without one the call refuses and returns false.
  EXPECT_FALSE(life().SetUnlimitedLives(1));
}

TEST_F(LifeSystemTaskTest, RefuelOnFullLivesKeepsTheCountAndClearsTheTimer) {
  CurrentUser& user = NewMain();
  user[ItemID::life] = 7;  // above the slots: kept
  life().nextLifeTime = T0();
  life().Refuel();
  EXPECT_EQ(lives(), 7);
  EXPECT_FALSE(life().nextLifeTime.has_value());
  // The test never saves, so a stored profile shows that Refuel does so itself.
  EXPECT_NE(store().Get("currentUser"), std::nullopt);
}

TEST_F(LifeSystemTaskTest, ABurnedLifeRefillsAfterTheCooldownAndTheReminderCoversTheFullRefill) {
  // Set before NewMain, so that it is in place when the new profile's task is made.
  Life::cooldownMinutes = 20;
  NewMain();
  TrueTime::Tick(TimeSpan());  // starts the tasks
  life().BurnLife();
  life().BurnLife();
  EXPECT_EQ(lives(), 3);
  TrueTime::Tick(TimeSpan::FromSeconds(1));  // the next poll starts the timer
  DateTime started = T0() + TimeSpan::FromSeconds(1);
  EXPECT_EQ(life().nextLifeTime, started + Minutes(20));
  ASSERT_TRUE(notifications->scheduled.count("Lives"));
  // The reminder waits for full lives, not for the next one: two are missing at 20 minutes each,
  // 2400 seconds in all.
  EXPECT_EQ(notifications->scheduled["Lives"].delaySeconds, 40 * 60);
  EXPECT_EQ(notifications->scheduled["Lives"].title, "notifications/lives-title");

  // One tick short of the due time, so no life may arrive yet.
  TrueTime::Tick(Minutes(20) - TimeSpan(1));
  EXPECT_EQ(lives(), 3);
  TrueTime::Tick(TimeSpan::FromSeconds(1));
  EXPECT_EQ(lives(), 4);
  // A restart keeps the timer: the stored profile carries it.
  auto back = UserUtils::ReadProfileFromDevice();
  // The poll came almost a second late, yet the next life is due exactly 40 minutes after the
  // start. Counting from the due time keeps late polls from adding up.
  EXPECT_EQ(back->lifeSystem->nextLifeTime, started + Minutes(40));
}

TEST_F(LifeSystemTaskTest, AnOldProfilesTaskRemovesItself) {
  NewMain();
  // This copy keeps the old task alive after its profile is replaced, so it can be looked for and
  // listed again.
  auto oldTask = CurrentUser::main->lifeSystem;
  TrueTime::Tick(TimeSpan());
  NewMain();  // replaces the task by its id
  EXPECT_EQ(std::count(TrueTime::tasks.begin(), TrueTime::tasks.end(), oldTask), 0);
  TrueTime::tasks.push_back(oldTask);  // even when it is still listed, it goes
  TrueTime::Tick(TimeSpan::FromSeconds(2));
  TrueTime::Tick(TimeSpan());
  EXPECT_EQ(std::count(TrueTime::tasks.begin(), TrueTime::tasks.end(), oldTask), 0);
}

TEST_F(LifeSystemTaskTest, StoredFormsWriteOnlySetTimes) {
  CurrentUser user;
  Life& l = *user.lifeSystem;
  pugi::xml_document doc;
  l.Serialize(doc.append_child("life"));
  // The element is there but has no attributes: pugixml gives an empty handle, which tests as
  // false.
  EXPECT_FALSE(doc.child("life").first_attribute());
  l.unlimitedLivesEnd = DateTime(42);
  EXPECT_EQ(JSONUtility::Serialize(JsonValue(l.Serialize())), "{\"time\":null,\"unlimited\":42}");
  Life other(nullptr);
  // A key that is missing altogether leaves the time unset.
  other.Deserialize(JsonMap{{"unlimited", 42}});
  EXPECT_EQ(other.unlimitedLivesEnd, DateTime(42));
  EXPECT_FALSE(other.nextLifeTime.has_value());
}

}  // namespace
}  // namespace chipfall
