// The default completion bonus on a small board: moves become bombs, then the bombs go off.
#include "goals/bombs_bonus.h"

#include <gtest/gtest.h>

#include "goals_fixture.h"
#include "platform/frame_loop.h"
#include "platform/game_time.h"

namespace chipfall {
namespace {

class BombsBonusTest : public test::GoalsTest {
 protected:
  SessionInfo& StartWithMoves(int moves) {
    return GoalsTest::StartWithMoves(moves, ItemColor::Blue);
  }
  static size_t LiveBombs() { return ILiveContent::Count<test::TestBomb>(); }
};

TEST_F(BombsBonusTest, ThreeMovesLeftBecomeThreeBombsThatGoOffOneByOne) {
  auto& session = StartWithMoves(3);
  auto* bonus = Content::Emit<BombsBonus>("BombsBonus");
  ASSERT_NE(bonus, nullptr);
  EXPECT_FALSE(bonus->IsComplete());
  int matchDate = session.rule->matchDate;

  // Moves and bombs after each frame; explosion times.
  std::vector<int> movesSeen;
  std::vector<double> explosionTimes;
  int lastExplosions = 0;
  int token = FrameLoop::AddLateCallback([&] {
    movesSeen.push_back(session.GetMovesCount());
    if (test::TestBomb::explosions != lastExplosions) {
      lastExplosions = test::TestBomb::explosions;
      explosionTimes.push_back(GameTime::time());
    }
  });
  ASSERT_TRUE(RunToEnd(bonus->Logic()));
  FrameLoop::RemoveCallback(token);

  EXPECT_EQ(session.GetMovesCount(), 0);
  EXPECT_EQ(test::TestBomb::explosions, 3);
  EXPECT_EQ(LiveBombs(), 0u);
  EXPECT_EQ(ILiveContent::Count<test::TestChip>(), 6u) << "the other chips stay";
  EXPECT_EQ(session.rule->matchDate, matchDate + 1);
  EXPECT_TRUE(bonus->IsComplete());
  // The counter drops one move at a time, before any bomb goes off.
  ASSERT_FALSE(movesSeen.empty());
  EXPECT_EQ(movesSeen.front(), 2);
  EXPECT_NE(std::find(movesSeen.begin(), movesSeen.end(), 1), movesSeen.end());
  ASSERT_EQ(explosionTimes.size(), 3u);
  EXPECT_NEAR(explosionTimes[1] - explosionTimes[0], 0.2, 0.02);
  EXPECT_NEAR(explosionTimes[2] - explosionTimes[1], 0.2, 0.02);
}

TEST_F(BombsBonusTest, TheNewBombTakesTheColourOfTheChipItReplaces) {
  StartWithMoves(1);
  auto* bonus = Content::Emit<BombsBonus>("BombsBonus");
  Scheduler::Start(bonus->Logic());
  auto bombs = ILiveContent::GetAll<test::TestBomb>();
  ASSERT_EQ(bombs.size(), 1u);
  EXPECT_EQ(bombs[0]->color(), ItemColor::Blue);
}

TEST_F(BombsBonusTest, PassesRepeatUntilNoMoveIsLeftEvenWithoutPlainChips) {
  auto& session = StartWithMoves(12);
  auto* bonus = Content::Emit<BombsBonus>("BombsBonus");
  ASSERT_TRUE(RunToEnd(bonus->Logic()));
  EXPECT_EQ(session.GetMovesCount(), 4);
  EXPECT_EQ(test::TestBomb::explosions, 8);
  EXPECT_FALSE(bonus->IsComplete());
  ASSERT_TRUE(RunToEnd(bonus->Logic()));
  EXPECT_EQ(session.GetMovesCount(), 3) << "one plain chip was left";
  // No plain chip left: the remaining moves are spent so that the bonus can end.
  ASSERT_TRUE(RunToEnd(bonus->Logic()));
  EXPECT_EQ(session.GetMovesCount(), 0);
  EXPECT_TRUE(bonus->IsComplete());
}

// The cascades after a pass may make new bombs, and on a board of few colours they may do so
// after every pass: once the moves are spent, the bonus still ends after its last rounds.
TEST_F(BombsBonusTest, BombsThatCascadesKeepMakingStopHoldingTheWinAfterTheLastRounds) {
  auto& session = StartWithMoves(2);
  auto* bonus = Content::Emit<BombsBonus>("BombsBonus");
  const int rounds = bonus->roundsAfterMoves;
  ASSERT_GT(rounds, 1);
  Slot* cascade = Slot::allActive().Get({1, 1});
  auto cascadeMakesABomb = [&] {
    FieldAssistant::main->Add(Content::GetTemplate("LineBombH"), cascade, ItemColor::Unknown);
  };

  // The pass that spends the moves does not count: its bombs came from moves.
  ASSERT_TRUE(RunToEnd(bonus->Logic()));
  ASSERT_EQ(session.GetMovesCount(), 0);
  cascadeMakesABomb();
  EXPECT_FALSE(bonus->IsComplete());
  for (int round = 1; round <= rounds; ++round) {
    ASSERT_TRUE(RunToEnd(bonus->Logic()));
    ASSERT_EQ(LiveBombs(), 0u) << "round " << round << " set its bomb off";
    cascadeMakesABomb();
    EXPECT_EQ(bonus->IsComplete(), round == rounds) << "round " << round;
  }
  EXPECT_EQ(test::TestBomb::explosions, 2 + rounds);
}

TEST_F(BombsBonusTest, ABonusThatMakesNoBombSpendsTheMovesAndEnds) {
  auto none = std::make_unique<BombsBonus>();
  none->bombsCount = 0;
  none->bombTypes.emplace_back("LineBombH");
  content->AddTemplate("NoBombsAPass", std::move(none));
  auto& session = StartWithMoves(5);
  auto* bonus = Content::Emit<BombsBonus>("NoBombsAPass");
  EXPECT_FALSE(bonus->IsComplete());
  ASSERT_TRUE(RunToEnd(bonus->Logic()));
  EXPECT_EQ(session.GetMovesCount(), 0);
  EXPECT_EQ(LiveBombs(), 0u);
  EXPECT_TRUE(bonus->IsComplete());
}

TEST_F(BombsBonusTest, WithoutBombTypesItIsCompleteAtOnce) {
  content->AddTemplate("NoBombs", std::make_unique<BombsBonus>());
  StartWithMoves(5);
  EXPECT_TRUE(Content::Emit<BombsBonus>("NoBombs")->IsComplete());
}

}  // namespace
}  // namespace chipfall
