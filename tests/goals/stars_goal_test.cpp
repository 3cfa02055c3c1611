// The third-star goal: completion at the threshold, counters, and its control subscription.
#include "goals/stars_goal.h"

#include <gtest/gtest.h>

#include "goals_fixture.h"

namespace chipfall {
namespace {

class StarsGoalTest : public test::GoalsTest {};

TEST_F(StarsGoalTest, CompletesAtTheThirdThresholdAndStopsListening) {
  auto design = Design();
  AddGoal(*design, "StarsGoal");
  auto& session = Start(*design);
  auto* goal = Goal<StarsGoal>();
  EXPECT_EQ(Project::onReachedTheStar.count(), 1u) << "initialised twice, subscribed once";
  EXPECT_EQ(goal->RemainingCounts(), std::vector<int>{3});
  // The counter shows the stars still missing: 150 points earn the first star, so 3 drops to 2.
  session.AddScorePoint(150);
  EXPECT_EQ(goal->RemainingCounts(), std::vector<int>{2});
  // The total is now 299, one short of the third star, so the goal has to stay subscribed; the
  // next point ends both the wait and the subscription.
  session.AddScorePoint(149);
  EXPECT_FALSE(goal->IsComplete());
  EXPECT_EQ(Project::onReachedTheStar.count(), 1u);
  session.AddScorePoint(1);
  EXPECT_TRUE(goal->IsComplete());
  EXPECT_EQ(goal->RemainingCounts(), std::vector<int>{0});
  EXPECT_EQ(Project::onReachedTheStar.count(), 0u);
}

TEST_F(StarsGoalTest, ShowsThreeWhenNotPlayingAndIsIncompleteWithoutASession) {
  auto design = Design();
  AddGoal(*design, "StarsGoal");
  auto& session = Start(*design);
  session.SetPlaying(false);
  // The score is written directly while play is off. During play 150 points leave two stars to
  // earn, yet here the counter has to stay at three.
  session.score = 150;
  EXPECT_EQ(Goal<StarsGoal>()->RemainingCounts(), std::vector<int>{3});
  auto* goal = Goal<StarsGoal>();
  SessionInfo::current.reset();
  EXPECT_FALSE(goal->IsComplete());
}

TEST_F(StarsGoalTest, KilledGoalStopsListening) {
  auto design = Design();
  AddGoal(*design, "StarsGoal");
  Start(*design);
  // Killing the goal before it completes is a second way out, and it must drop the subscription
  // too.
  Goal<StarsGoal>()->Kill();
  EXPECT_EQ(Project::onReachedTheStar.count(), 0u);
}

}  // namespace
}  // namespace chipfall
