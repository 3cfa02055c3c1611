// The daily free spin and the video spin cool-down on a fixed trusted clock.
#include <gtest/gtest.h>

#include "profile/daily_spin_task.h"
#include "profile/rewarded_spin_task.h"
#include "profile_fixture.h"

namespace chipfall {
namespace {

using test::ProfileTest;

// Moves the trusted clock by hand to check the two sources of spins in a profile: one granted
// daily at 08:00 local time and one earned by watching a video. A test sets the clock, creates or
// reads a profile, and ticks so that due task actions run, then compares the spin count, the next
// due time and often the stored profile. The video hooks are static, so they outlive a test unless
// they are cleared.
class SpinTasksTest : public ProfileTest {
 protected:
  // The video test installs lambdas that capture its locals by reference; left in place, they
  // would refer to dead variables once that test ends.
  void TearDown() override {
    RewardedSpinTask::rewardedVideoReady = nullptr;
    RewardedSpinTask::showRewardedVideo = nullptr;
    ProfileTest::TearDown();
  }
  int spins() { return (*CurrentUser::main)[ItemID::spin]; }
};

// Exactly 08:00 counts as that day's spin; one minute earlier gives the same time, while 09:00 on
// 31 December rolls over into the new year.
TEST_F(SpinTasksTest, NextFreeSpinIsTheNextEightOClock) {
  EXPECT_EQ(DailySpinTask::GetNextFreeSpin(DateTime::FromCivil(2030, 1, 1, 7, 59)),
            DateTime::FromCivil(2030, 1, 1, 8));
  EXPECT_EQ(DailySpinTask::GetNextFreeSpin(DateTime::FromCivil(2030, 1, 1, 8)),
            DateTime::FromCivil(2030, 1, 1, 8));
  EXPECT_EQ(DailySpinTask::GetNextFreeSpin(DateTime::FromCivil(2030, 12, 31, 9)),
            DateTime::FromCivil(2031, 1, 1, 8));
}

// At zone +2 the clock reads 12:00 local, so 08:00 tomorrow is 20 hours away. The single spin
// comes from the starting inventory, not from a grant.
TEST_F(SpinTasksTest, FirstStartTakesTheZoneAndDoesNotGrantEarly) {
  TrueTime::timeZone = TimeSpan::FromHours(2);
  TrueTime::SetTrustedTime(T0());  // 12:00 local
  NewMain();
  TrueTime::Tick(TimeSpan());
  DailySpinTask& daily = *CurrentUser::main->dailySpin;
  EXPECT_EQ(daily.zone, TimeSpan::FromHours(2));
  EXPECT_EQ(daily.nextFreeSpin, DateTime::FromCivil(2030, 6, 16, 8));
  EXPECT_EQ(spins(), 1);
  EXPECT_EQ(daily.GetTimer(), "20:00:00");
  ASSERT_TRUE(notifications->scheduled.count("DailyBonus"));
  EXPECT_EQ(notifications->scheduled["DailyBonus"].delaySeconds, 24 * 3600);

  TrueTime::Tick(TimeSpan::FromHours(20));  // 08:00 local next day
  EXPECT_EQ(spins(), 2);
  // 08:00 today is no longer ahead; tomorrow's is, and more than half a day away.
  EXPECT_EQ(daily.nextFreeSpin, DateTime::FromCivil(2030, 6, 17, 8));
  // The test never calls Save here, so reading the grant and the new date back shows that the task
  // stored them itself.
  auto stored = UserUtils::ReadProfileFromDevice();
  EXPECT_EQ(stored->dailySpin->nextFreeSpin, daily.nextFreeSpin);
  EXPECT_EQ((*stored)[ItemID::spin], 2);
}

TEST_F(SpinTasksTest, AFreeSpinWithinHalfADayIsMovedADayAhead) {
  TrueTime::SetTrustedTime(DateTime::FromCivil(2030, 6, 15, 20));  // zone 0: 20:00 local
  CurrentUser& user = NewMain();
  TrueTime::Tick(TimeSpan());
  // Set after the first tick, so that the overdue value is what Update sees.
  user.dailySpin->nextFreeSpin = DateTime::FromCivil(2030, 6, 15, 19);  // overdue
  user.dailySpin->Update();
  EXPECT_EQ(spins(), 2);
  // 08:00 tomorrow is 12 hours away: not less than half a day, kept.
  EXPECT_EQ(user.dailySpin->nextFreeSpin, DateTime::FromCivil(2030, 6, 16, 8));
  user.dailySpin->nextFreeSpin = DateTime::FromCivil(2030, 6, 15, 19);
  // With only 11 hours left to 08:00 on the 16th, the spin moves on to the 17th.
  TrueTime::Tick(TimeSpan::FromHours(1));  // 21:00: 11 hours to 08:00
  user.dailySpin->Update();
  EXPECT_EQ(user.dailySpin->nextFreeSpin, DateTime::FromCivil(2030, 6, 17, 8));
}

// The pending time is kept as local time, so it shifts by the zone difference: from +1 to -4 is
// five hours back, 08:00 to 03:00. Both mean 07:00 UTC.
TEST_F(SpinTasksTest, AChangedTimeZoneShiftsThePendingFreeSpin) {
  CurrentUser stored;
  stored.dailySpin->zone = TimeSpan::FromHours(1);
  stored.dailySpin->nextFreeSpin = DateTime::FromCivil(2030, 6, 16, 8);
  stored.Save();
  TrueTime::timeZone = TimeSpan::FromHours(-4);
  TrueTime::SetTrustedTime(T0());
  CurrentUser::main = UserUtils::ReadProfileFromDevice();
  TrueTime::Tick(TimeSpan());
  EXPECT_EQ(CurrentUser::main->dailySpin->nextFreeSpin, DateTime::FromCivil(2030, 6, 16, 3));
  EXPECT_EQ(CurrentUser::main->dailySpin->zone, TimeSpan::FromHours(-4));
}

TEST_F(SpinTasksTest, VideoSpinIsOfferedOnlyWithClockNoCooldownAndAReadyVideo) {
  CurrentUser& user = NewMain();
  RewardedSpinTask& video = *user.rewardedSpin;
  bool ready = true;
  std::function<void()> reward;
  RewardedSpinTask::rewardedVideoReady = [&] { return ready; };
  // The callback is kept rather than run, which lets the test decide when the video has been
  // watched.
  RewardedSpinTask::showRewardedVideo = [&](std::function<void()> r) { reward = std::move(r); };
  EXPECT_FALSE(video.IsAvailable());  // clock unknown
  EXPECT_EQ(video.GetTimer(), "...");
  TrueTime::SetTrustedTime(T0());
  ready = false;
  EXPECT_FALSE(video.IsAvailable());
  ready = true;
  ASSERT_TRUE(video.IsAvailable());

  video.Get();
  EXPECT_NE(Analytics::Last("Rewarded Ads Spin"), nullptr);
  EXPECT_EQ(spins(), 1);  // nothing until the video rewards
  ASSERT_TRUE(reward);
  reward();
  EXPECT_EQ(spins(), 2);
  EXPECT_EQ(video.nextReward, T0() + TimeSpan::FromHours(4));
  EXPECT_FALSE(video.IsAvailable());
  EXPECT_EQ(video.GetTimer(), "04:00:00");

  // One tick short of four hours is still cooling down; the last tick makes the spin available.
  TrueTime::Tick(TimeSpan::FromHours(4) - TimeSpan(1));
  EXPECT_FALSE(video.IsAvailable());
  TrueTime::Tick(TimeSpan(1));
  EXPECT_TRUE(video.IsAvailable());
  TrueTime::Tick(TimeSpan());
  EXPECT_EQ(std::count(TrueTime::tasks.begin(), TrueTime::tasks.end(), user.rewardedSpin), 0);
  EXPECT_FALSE(UserUtils::ReadProfileFromDevice()->rewardedSpin->nextReward.has_value());
}

// An unset reward time is written as null, while the daily task's time and zone are plain tick
// counts. The negative zone checks that the sign survives the XML round trip.
TEST_F(SpinTasksTest, StoredFormsOmitEmptyTimesAndReadBack) {
  CurrentUser user;
  user.dailySpin->nextFreeSpin = DateTime(100);
  user.dailySpin->zone = TimeSpan(-7);
  EXPECT_EQ(JSONUtility::Serialize(JsonValue(user.dailySpin->Serialize())),
            "{\"time\":100,\"zone\":-7}");
  EXPECT_EQ(JSONUtility::Serialize(JsonValue(user.rewardedSpin->Serialize())), "{\"time\":null}");
  pugi::xml_document doc;
  user.dailySpin->Serialize(doc.append_child("dailyspin"));
  DailySpinTask back(nullptr);
  back.Deserialize(doc.child("dailyspin"));
  EXPECT_EQ(back.nextFreeSpin, DateTime(100));
  EXPECT_EQ(back.zone, TimeSpan(-7));
}

}  // namespace
}  // namespace chipfall
