// Lives on a fixed trusted clock: catch-up, timer text, progress, unlimited lives, burning.
#include <gtest/gtest.h>

#include "profile/life_system_task.h"
#include "profile_fixture.h"

namespace chipfall {
namespace {

using test::ProfileTest;
using Life = CurrentUser::LifeSystemTask;

class LifeSystemTaskTest : public ProfileTest {
 protected:
  void SetUp() override {
    ProfileTest::SetUp();
    TrueTime::SetTrustedTime(T0());
  }
  Life& life() { return *CurrentUser::main->lifeSystem; }
  int lives() { return (*CurrentUser::main)[ItemID::life]; }
  TimeSpan Minutes(double m) { return TimeSpan::FromMinutes(m); }
};

TEST_F(LifeSystemTaskTest, OneUpdateCatchesUpOnMissedRefills) {
  struct Case {
    int lives;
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
  life().cooldownTime = Minutes(120);
  life().nextLifeTime = T0() + Minutes(90);
  EXPECT_EQ(life().GetTimer(), "01:30:00");
  EXPECT_FLOAT_EQ(life().GetLifeProgression(), 0.25f);
  life().nextLifeTime = T0() - Minutes(1);  // due, not yet counted
  EXPECT_EQ(life().GetTimer(), "02:00:00");
  EXPECT_FLOAT_EQ(life().GetLifeProgression(), 1.0f);
  life().unlimitedLivesEnd = T0() + TimeSpan::FromHours(25);
  EXPECT_EQ(life().GetTimer(), "25:00:00");
  EXPECT_FLOAT_EQ(life().GetUnlimitedHours(), 25.0f);
  life().unlimitedLivesEnd.reset();
  life().nextLifeTime.reset();
  EXPECT_EQ(life().GetTimer(), "...");
  EXPECT_FLOAT_EQ(life().GetLifeProgression(), 1.0f);

  TrueTime::Reset();  // clock unknown
  life().nextLifeTime = T0();
  EXPECT_EQ(life().GetTimer(), "...");
  EXPECT_FLOAT_EQ(life().GetLifeProgression(), 0.0f);
  EXPECT_FLOAT_EQ(life().GetUnlimitedHours(), 0.0f);
}

TEST_F(LifeSystemTaskTest, BurningRespectsUnlimitedLivesOnlyWhileTheClockIsKnown) {
  CurrentUser& user = NewMain();
  life().unlimitedLivesEnd = T0() + TimeSpan::FromHours(2);
  life().BurnLife();
  EXPECT_EQ(lives(), 5);
  TrueTime::Reset();
  life().BurnLife();
  EXPECT_EQ(lives(), 4);
  user[ItemID::life] = 0;
  life().BurnLife();
  EXPECT_EQ(lives(), 0);
}

TEST_F(LifeSystemTaskTest, UnlimitedLivesFillUpAndEndOnTime) {
  CurrentUser& user = NewMain();
  user[ItemID::life] = 1;
  life().nextLifeTime = T0() + Minutes(10);
  ASSERT_TRUE(life().SetUnlimitedLives(1));
  EXPECT_EQ(life().unlimitedLivesEnd, T0() + TimeSpan::FromHours(1));
  EXPECT_EQ(lives(), 5);
  EXPECT_FALSE(life().nextLifeTime.has_value());
  EXPECT_TRUE(life().HasLife());
  EXPECT_EQ(notifications->cancelled.back(), "Lives");

  TrueTime::Tick(Minutes(61));
  EXPECT_FALSE(life().unlimitedLivesEnd.has_value());
  TrueTime::Reset();
  EXPECT_FALSE(life().SetUnlimitedLives(1));
}

TEST_F(LifeSystemTaskTest, RefuelOnFullLivesKeepsTheCountAndClearsTheTimer) {
  CurrentUser& user = NewMain();
  user[ItemID::life] = 7;  // above the slots: kept
  life().nextLifeTime = T0();
  life().Refuel();
  EXPECT_EQ(lives(), 7);
  EXPECT_FALSE(life().nextLifeTime.has_value());
  EXPECT_NE(store().Get("currentUser"), std::nullopt);
}

TEST_F(LifeSystemTaskTest, ABurnedLifeRefillsAfterTheCooldownAndTheReminderCoversTheFullRefill) {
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
  EXPECT_EQ(notifications->scheduled["Lives"].delaySeconds, 40 * 60);
  EXPECT_EQ(notifications->scheduled["Lives"].title, "notifications/lives-title");

  TrueTime::Tick(Minutes(20) - TimeSpan(1));
  EXPECT_EQ(lives(), 3);
  TrueTime::Tick(TimeSpan::FromSeconds(1));
  EXPECT_EQ(lives(), 4);
  // A restart keeps the timer: the stored profile carries it.
  auto back = UserUtils::ReadProfileFromDevice();
  EXPECT_EQ(back->lifeSystem->nextLifeTime, started + Minutes(40));
}

TEST_F(LifeSystemTaskTest, AnOldProfilesTaskRemovesItself) {
  NewMain();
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
  EXPECT_FALSE(doc.child("life").first_attribute());
  l.unlimitedLivesEnd = DateTime(42);
  EXPECT_EQ(JSONUtility::Serialize(JsonValue(l.Serialize())), "{\"time\":null,\"unlimited\":42}");
  Life other(nullptr);
  other.Deserialize(JsonMap{{"unlimited", 42}});
  EXPECT_EQ(other.unlimitedLivesEnd, DateTime(42));
  EXPECT_FALSE(other.nextLifeTime.has_value());
}

}  // namespace
}  // namespace chipfall
