// Whole games that end through the shipped bombs bonus: the leftover moves become bombs, the
// bombs go off, and a board whose cascades keep making new bombs still reaches the win.
#include <gmock/gmock.h>

#include <algorithm>
#include <vector>

#include "app/bot.h"
#include "board/playing_mode.h"
#include "board/project.h"
#include "board/session_info.h"
#include "common/game_fixture.h"
#include "goals/bombs_bonus.h"

namespace chipfall::test {
namespace {

class CompletionBonusScenarioTest : public GameTest {};

// A 9 × 9 board of four colours whose third star comes with the first swaps, so that nearly all
// of the forty moves become bombs. Every pass of the bonus sets off the bombs on the board, and
// the refill after it makes long lines again: on this seed the chain of new bombs went on for
// longer than the play is given (it never came to the win page).
TEST_F(CompletionBonusScenarioTest, ABonusWhoseCascadesKeepMakingBombsStillEndsInAWin) {
  LevelText l;
  l.rows.assign(9, std::string(9, '?'));
  l.colors = 4;
  l.moves = 40;
  AddLevel(l);
  auto& g = MakeGame(132);
  auto design = g.FindLevel("1", nullptr);
  ASSERT_TRUE(design);

  // Moves left at every entry to the bonus mode.
  std::vector<int> movesAtBonus;
  g.Start(*design);
  Project::onPlayingModeChanged.Add([&](PlayingMode m) {
    if (m == PlayingMode::Bonus && SessionInfo::current)
      movesAtBonus.push_back(SessionInfo::current->GetMovesCount());
  });
  g.RunUntilWaiting(6000);
  auto bot = MakeBot("greedy", 132);
  g.PlayWith(*bot);

  ASSERT_TRUE(g.ended()) << "mode " << PlayingModeName(g.mode()) << " after " << g.frames()
                         << " frames";
  EXPECT_EQ(g.result(), "win");
  EXPECT_EQ(g.movesLeft(), 0);
  // The bonus ran out of moves and then stopped after its last rounds, with the chain going on:
  // every entry once the moves were spent is one of those rounds, and the last one wins.
  auto* bonus = Content::GetTemplate<BombsBonus>("BombsBonus");
  ASSERT_NE(bonus, nullptr);
  ASSERT_FALSE(movesAtBonus.empty());
  EXPECT_GT(movesAtBonus.front(), 30);
  auto spent = std::count(movesAtBonus.begin(), movesAtBonus.end(), 0);
  EXPECT_EQ(spent, bonus->roundsAfterMoves + 1);
}

}  // namespace
}  // namespace chipfall::test
