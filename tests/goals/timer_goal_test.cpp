// The level timer: its format, completion with the other goals, countdown and failure.
#include "goals/timer_goal.h"

#include <gtest/gtest.h>

#include "goals/collection_goal.h"
#include "goals/stars_goal.h"
#include "goals_fixture.h"

namespace chipfall {
namespace {

TEST(TimerFormat, ShowsMinutesAndTwoDigitSeconds) {
  struct Case {
    int seconds;
    const char* text;
  };
  // Minutes are unpadded and seconds are padded to two digits, so 65 splits into 1 and 05; a
  // negative time is shown as zero.
  for (Case c : {Case{65, "1:05"},
                 {9, "0:09"},
                 {720, "12:00"},
                 {75, "1:15"},
                 {0, "0:00"},
                 {-5, "0:00"},
                 {59, "0:59"},
                 {60, "1:00"}})
    EXPECT_EQ(TimerGoal::TimerFormat(c.seconds), c.text) << c.seconds;
}

class TimerGoalTest : public test::GoalsTest {
 protected:
  /// A timer goal beside a collection goal that still needs `toCollect` pieces.
  SessionInfo& StartTimer(int seconds, int toCollect) {
    auto design = Design();
    AddGoal(*design, "TimerGoal")["timer"].SetInt(seconds);
    // A negative toCollect leaves the timer as the sole goal; zero would still add a collection
    // goal.
    if (toCollect >= 0) AddGoal(*design, "CollectionGoal")["count"].SetInt(toCollect);
    return Start(*design);
  }
  // Turns seconds into frames at 60 a second, adding 0.5 so that the cast rounds to the nearest
  // frame: 3.5 s gives 210.
  static void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
};

TEST_F(TimerGoalTest, ShowsTheTimeLeftWhileOtherGoalsRemain) {
  StartTimer(75, 5);
  auto* timer = Goal<TimerGoal>();
  EXPECT_FALSE(timer->IsComplete());
  EXPECT_EQ(timer->CounterText(), "1:15");
  EXPECT_EQ(timer->RemainingCounts(), std::vector<int>{75});
}

TEST_F(TimerGoalTest, ALevelWithOnlyATimerIsCompleteAtOnce) {
  StartTimer(30, -1);
  EXPECT_TRUE(Goal<TimerGoal>()->IsComplete());
  EXPECT_TRUE(SessionInfo::current->IsCompleteTarget());
}

TEST_F(TimerGoalTest, GoalsAreFoundByKind) {
  auto& session = StartTimer(30, 5);
  EXPECT_TRUE(session.IsLevelGoal<TimerGoal>());
  EXPECT_TRUE(session.IsLevelGoal<CollectionGoal>());
  EXPECT_FALSE(session.IsLevelGoal<StarsGoal>());
  EXPECT_FALSE(session.IsLevelGoal<ILevelGoal>());      // exactly that kind, not a base
  EXPECT_FALSE(session.IsCompleteTarget<TimerGoal>());  // waits for the collection
  EXPECT_FALSE(session.IsCompleteTarget<CollectionGoal>());
  EXPECT_TRUE(session.IsCompleteTarget<StarsGoal>());  // no such goal
  EXPECT_FALSE(session.IsCompleteTarget());
}

TEST_F(TimerGoalTest, CountsDownOnlyWhileTheSessionIsPlaying) {
  auto& session = StartTimer(75, 5);
  Seconds(3.5);
  // Three whole seconds fit into 3.5, so 75 becomes 72; the half second left over does not show in
  // time.
  EXPECT_EQ(Goal<TimerGoal>()->time, 72);
  session.SetPlaying(false);
  Seconds(3);
  EXPECT_EQ(Goal<TimerGoal>()->time, 72);
}

TEST_F(TimerGoalTest, RunningOutFailsTheLevelAtTheNextWait) {
  auto& session = StartTimer(2, 5);
  session.rule->ForceMode(PlayingMode::Matching);  // a move is being resolved
  // 3.5 s outlasts the 2 s on the timer, so it fails while the move is still being resolved; the
  // mode must not change until the rule is back in Wait.
  Seconds(3.5);
  auto* timer = Goal<TimerGoal>();
  EXPECT_TRUE(timer->IsFailed());
  EXPECT_TRUE(session.IsFaildedTarget());
  EXPECT_EQ(session.rule->GetMode(), PlayingMode::Matching);
  session.rule->ForceMode(PlayingMode::Wait);
  Frames(1);
  EXPECT_EQ(session.rule->GetMode(), PlayingMode::TargetChecking);
}

TEST_F(TimerGoalTest, OnceTheOtherGoalsAreCompleteTheTimerStaysCompleteAndNeverFails) {
  StartTimer(2, 1);
  auto* timer = Goal<TimerGoal>();
  Goal<CollectionGoal>(1)->count = 0;
  // No frame runs between the two writes to count, so this call is what makes the timer remember
  // that it is complete. Without it the raised count would leave the timer waiting again.
  EXPECT_TRUE(timer->IsComplete());
  Goal<CollectionGoal>(1)->count = 3;
  Seconds(5);
  EXPECT_TRUE(timer->IsComplete());
  EXPECT_FALSE(timer->IsFailed());
  EXPECT_EQ(timer->time, 2) << "a complete timer stops counting";
  EXPECT_EQ(timer->CounterText(), "");
}

TEST_F(TimerGoalTest, TwoTimersDoNotWaitForEachOther) {
  auto design = Design();
  AddGoal(*design, "TimerGoal")["timer"].SetInt(10);
  AddGoal(*design, "TimerGoal")["timer"].SetInt(20);
  Start(*design);
  // Each timer leaves the other out of the goals it waits for; if both waited, neither could
  // complete.
  EXPECT_TRUE(Goal<TimerGoal>(0)->IsComplete());
  EXPECT_TRUE(Goal<TimerGoal>(1)->IsComplete());
}

TEST_F(TimerGoalTest, SavesAndRestoresTheSecondsLeft) {
  StartTimer(75, 5);
  // 42 differs from the 75 in the design, which shows that the time left is saved and not the
  // starting value.
  Goal<TimerGoal>()->time = 42;
  pugi::xml_document doc;
  auto element = doc.append_child("TimerGoal");
  Goal<TimerGoal>()->Serialize(element);
  EXPECT_STREQ(element.attribute("timer").value(), "42");
  LevelGoalInfo info(TemplateRef("TimerGoal"));
  Goal<TimerGoal>()->Deserialize(element, info);
  // The restored value lands in the goal info under the same parameter that StartTimer fills.
  EXPECT_EQ(info["timer"].Int(), 42);
}

}  // namespace
}  // namespace chipfall
