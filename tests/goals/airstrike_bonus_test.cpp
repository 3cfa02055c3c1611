// The airstrike completion bonus: strikes from the top right down, one move each on arrival.
#include "goals/airstrike_bonus.h"

#include <gtest/gtest.h>

#include "goals_fixture.h"
#include "platform/frame_loop.h"
#include "platform/game_time.h"

namespace chipfall {
namespace {

// Runs the airstrike bonus on the fixture's board until its Logic ends, and checks when moves are
// spent, what the first strike scores and when the bonus counts as complete. The strike limit is
// set on the template before Emit makes the bonus that runs. One Logic call is one pass, and
// completion depends on the moves having run out, not on the pass having ended.
class AirstrikeBonusTest : public test::GoalsTest {};

TEST_F(AirstrikeBonusTest, StrikesLandHalfASecondAfterLaunchOneTenthApartTopRightFirst) {
  auto& session = StartWithMoves(9);
  auto* proto = Content::GetTemplate<AirstrikeBonus>("AirstrikeBonus");
  proto->bombsCount = 9;
  auto* bonus = Content::Emit<AirstrikeBonus>("AirstrikeBonus");
  std::vector<double> burnTimes;
  std::vector<ScoreEffect::Entry> firstScores;
  int moves = session.GetMovesCount();
  int token = FrameLoop::AddLateCallback([&] {
    // One time is recorded for each move spent, so two strikes landing in the same frame still
    // give two entries.
    for (; moves > session.GetMovesCount(); --moves) burnTimes.push_back(GameTime::time());
    if (burnTimes.size() == 1 && firstScores.empty()) firstScores = ScoreEffect::Active();
  });
  ASSERT_TRUE(RunToEnd(bonus->Logic()));
  // The callback holds references to local variables, so it has to go before they do.
  FrameLoop::RemoveCallback(token);

  EXPECT_EQ(session.GetMovesCount(), 0);
  EXPECT_TRUE(bonus->IsComplete());
  ASSERT_EQ(burnTimes.size(), 9u);
  // This compares the clock itself, not a difference, so game time must be near zero when the
  // bonus starts.
  EXPECT_NEAR(burnTimes[0], 0.5, 0.03);
  for (size_t i = 1; i < burnTimes.size(); ++i)
    EXPECT_NEAR(burnTimes[i] - burnTimes[i - 1], 0.1, 0.03) << i;
  // The first strike lands on the top-right slot and takes its 3 × 3 square (4 chips here).
  ASSERT_EQ(firstScores.size(), 1u);
  const auto& first = firstScores.front();
  EXPECT_EQ(first.position, FieldAssistant::SlotCenter({2, 2}));
  // Four chips at 10 points each: around the corner {2, 2}, only columns and rows 1 and 2 lie on
  // the board.
  EXPECT_EQ(first.score, 40);
  EXPECT_FLOAT_EQ(first.scale, 2.0f);
  Frames(30);
  EXPECT_EQ(ILiveContent::Count<test::TestChip>(), 0u);
}

TEST_F(AirstrikeBonusTest, OnePassLaunchesAtMostBombsCount) {
  auto& session = StartWithMoves(5);
  Content::GetTemplate<AirstrikeBonus>("AirstrikeBonus")->bombsCount = 2;
  auto* bonus = Content::Emit<AirstrikeBonus>("AirstrikeBonus");
  ASSERT_TRUE(RunToEnd(bonus->Logic()));
  // The pass spends two of the five moves, 5 - 2 = 3, and leaves the rest for another one.
  EXPECT_EQ(session.GetMovesCount(), 3);
  EXPECT_FALSE(bonus->IsComplete());
}

TEST_F(AirstrikeBonusTest, NoStrikesAllowedSpendsTheMovesSoTheBonusEnds) {
  auto& session = StartWithMoves(5);
  Content::GetTemplate<AirstrikeBonus>("AirstrikeBonus")->bombsCount = 0;
  auto* bonus = Content::Emit<AirstrikeBonus>("AirstrikeBonus");
  ASSERT_TRUE(RunToEnd(bonus->Logic()));
  // If a pass without strikes left the moves alone, repeating passes until the bonus completes
  // would not end.
  EXPECT_EQ(session.GetMovesCount(), 0);
  EXPECT_TRUE(bonus->IsComplete());
}

}  // namespace
}  // namespace chipfall
