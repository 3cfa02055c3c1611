// Remembered stars on the map and the star bar's geometry.
#include "goals/score_stars.h"

#include <gtest/gtest.h>

#include <memory>

#include "board/session_info.h"
#include "level/level_design.h"

namespace chipfall {
namespace {

// The map works from a stored best score and the win page from a live session, so each score goes
// through both: 199 must give 1 in each, 200 must give 2.
TEST(HowManyStars, TheMapCountsAsTheWinPage) {
  // A best score equal to a threshold earns that star, as it does when the level is won.
  LevelDesign level;  // thresholds 100 / 200 / 300
  struct Case {
    int best, stars;
  };
  for (Case c : {Case{0, 0}, {99, 0}, {100, 1}, {199, 1}, {200, 2}, {299, 2}, {300, 3}, {301, 3}}) {
    EXPECT_EQ(ScoreStarFromMemory::HowManyStars(&level, c.best), c.stars) << c.best;
    SessionInfo session;
    session.SetDesign(std::make_shared<LevelDesign>(level));
    session.score = c.best;
    EXPECT_EQ(session.GetStarCount(), c.stars) << c.best;
  }
  EXPECT_EQ(ScoreStarFromMemory::HowManyStars(nullptr, 1000), 0);
}

TEST(ScoreBar, NotchesSitAtTheirShareOfAFullTurnFromTheTop) {
  // 100 of 300 is a third of 360 degrees, and the sign is negative because the notches run
  // clockwise.
  EXPECT_FLOAT_EQ(ScoreStars::NotchAngle(100, 300), -120.0f);
  EXPECT_FLOAT_EQ(ScoreStars::NotchAngle(300, 300), -360.0f);
  // A top threshold of zero must still give a defined angle, just as BarFill gives a full bar for
  // it.
  EXPECT_FLOAT_EQ(ScoreStars::NotchAngle(100, 0), 0.0f);
  float2 top = ScoreStars::NotchPosition(0, 2);
  EXPECT_NEAR(top.x, 0, 1e-5);
  EXPECT_NEAR(top.y, 2, 1e-5);
  float2 quarter = ScoreStars::NotchPosition(-90, 2);  // clockwise: to the right
  EXPECT_NEAR(quarter.x, 2, 1e-5);
  EXPECT_NEAR(quarter.y, 0, 1e-5);
  EXPECT_FLOAT_EQ(ScoreStars::BarFill(150, 300), 0.5f);
  EXPECT_FLOAT_EQ(ScoreStars::BarFill(150, 0), 1.0f);
}

TEST(ScoreBar, CounterMovesTowardTheScoreAtItsSpeedWithoutOvershooting) {
  // The first step is 90, three tenths of 300; half the last argument gives 45, which takes 50
  // down to 5. From 950 a full step would reach 1040, so it stops at 1000.
  EXPECT_FLOAT_EQ(ScoreStars::CounterStep(0, 1000, 300, 1.0f), 90.0f);
  EXPECT_FLOAT_EQ(ScoreStars::CounterStep(950, 1000, 300, 1.0f), 1000.0f);
  EXPECT_FLOAT_EQ(ScoreStars::CounterStep(50, 0, 300, 0.5f), 5.0f);
}

TEST(StarImage, ShownWhenItsThresholdIsReached) {
  LevelDesign level;
  // With the default thresholds 299 is one point short of the third star, while None needs no
  // points.
  EXPECT_TRUE(ScoreStars::StarImageShown(level, StarType::Second, 200));
  EXPECT_FALSE(ScoreStars::StarImageShown(level, StarType::Third, 299));
  EXPECT_TRUE(ScoreStars::StarImageShown(level, StarType::None, 0));
}

}  // namespace
}  // namespace chipfall
