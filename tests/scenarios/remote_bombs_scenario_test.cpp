// Whole games on small crafted levels over the shipped templates: the bomb mixes, the colour
// bomb and the rockets as a player meets them, with exact boards and scores, and a game with
// remote bombs saved and resumed in the middle.
#include <gmock/gmock.h>

#include <set>
#include <sstream>

#include "board/level_goal.h"
#include "board/project.h"
#include "board/session_info.h"
#include "board/slot.h"
#include "board/slot_content.h"
#include "common/game_fixture.h"
#include "common/resume_check.h"
#include "pieces/effects/node_effect.h"
#include "platform/sqlite_settings_store.h"
#include "rules/match_three_swap_rule.h"

namespace chipfall::test {
namespace {

/// The board text as rows of two-character tokens, top row first.
using Tokens = std::vector<std::vector<std::string>>;

Tokens Parse(const std::string& board) {
  Tokens out;
  std::stringstream lines(board);
  for (std::string line; std::getline(lines, line);) {
    std::vector<std::string> row;
    for (size_t i = 0; i < line.size(); i += 3) row.push_back(line.substr(i, 2));
    out.push_back(row);
  }
  return out;
}

std::string Text(const Tokens& t) {
  std::string out;
  for (auto row : t) {
    std::string line;
    for (size_t i = 0; i < row.size(); ++i) line += (i ? " " : "") + row[i];
    while (!line.empty() && line.back() == ' ') line.pop_back();
    out += line + "\n";
  }
  return out;
}

/// A level chip of level colour `color` from a template other than the plain chip.
std::string Piece(const char* name, int color) {
  return LevelText::Chip(color, name);
}

/// Colour index (x + 2y) mod n, shifted by `first`: no line of three and no square anywhere.
char Pattern(int x, int y, int n, int first) {
  return "rgbypo"[first + (x + 2 * y) % n];
}

class RemoteBombsScenarioTest : public ResumeTest {
 protected:
  /// A level of `w` × `h` plain chips in the pattern, without generators.
  static LevelText Patterned(int w, int h, int n, int first) {
    LevelText l;
    l.generators = false;
    l.colors = 6;
    l.moves = 10;
    l.star3 = 100000;
    for (int y = h - 1; y >= 0; --y) {
      std::string row;
      for (int x = 0; x < w; ++x) row += Pattern(x, y, n, first);
      l.rows.push_back(row);
    }
    return l;
  }
  /// Puts a piece instead of the plain chip at `p`.
  static void Put(LevelText& l, int2 p, const char* name, int color) {
    l.rows[l.height() - 1 - p.y][p.x] = '.';
    l.extra[p] = Piece(name, color);
  }
  HeadlessGame& Begin(const LevelText& l) {
    AddLevel(l);
    auto& g = StartLevel(1, 7);
    EXPECT_TRUE(g.RunUntilWaiting());
    return g;
  }
  static void Blank(Tokens& t, int2 p) { t[t.size() - 1 - p.y][p.x] = ". "; }
  /// Two line bombs side by side in column `x`: a move that stays on the board (without a move
  /// left the board would be shuffled at the end of the turn).
  static void SpareMove(LevelText& l, int x) {
    Put(l, {x, 0}, "LineBombV", 1);
    Put(l, {x, 1}, "LineBombV", 2);
  }
};

TEST_F(RemoteBombsScenarioTest, TwoSquareBombsSwappedTogetherClearBothRingsAroundTheDropSlot) {
  LevelText l = Patterned(7, 5, 5, 0);
  Put(l, {2, 2}, "SquareBomb", 0);
  Put(l, {3, 2}, "SquareBomb", 1);
  SpareMove(l, 0);
  auto& g = Begin(l);
  Tokens want = Parse(g.BoardText());
  // Both rings around (3, 2) reach every row of columns 1 to 5: nothing is left to fall.
  for (int x = 1; x <= 5; ++x)
    for (int y = 0; y < 5; ++y) Blank(want, {x, y});
  int score = g.score();

  ASSERT_EQ(g.Swap({2, 2}, Side::Right), HeadlessGame::SwapOutcome::Kept);
  ASSERT_TRUE(g.RunUntilWaiting());
  EXPECT_EQ(g.BoardText(), Text(want));
  // 23 plain chips (the dragged bomb's own slot is part of the first ring) and the "Mix" bonus.
  EXPECT_EQ(g.score() - score, 23 + 20);
  EXPECT_EQ(g.movesLeft(), 9);
}

TEST_F(RemoteBombsScenarioTest, AColourBombSwappedWithAnotherColourClearsExactlyItsOwnColour) {
  // Colour 0 only in the top row, never three in a line with the bomb (which matches like a chip
  // of its colour); the rest in colours 1 to 4.
  LevelText l = Patterned(6, 5, 4, 1);
  for (int x : {0, 3, 5}) l.rows[0][x] = 'r';
  Put(l, {1, 4}, "ColorBomb", 0);
  SpareMove(l, 5);
  auto& g = Begin(l);
  Tokens want = Parse(g.BoardText());
  for (int x : {0, 1, 3, 5}) Blank(want, {x, 4});
  Blank(want, {1, 3});  // the chip the bomb was swapped with
  int score = g.score();

  ASSERT_EQ(g.Swap({1, 4}, Side::Bottom), HeadlessGame::SwapOutcome::Kept);
  ASSERT_TRUE(g.RunUntilWaiting());
  EXPECT_EQ(g.BoardText(), Text(want));
  EXPECT_EQ(g.score() - score, 3 + 20);
}

TEST_F(RemoteBombsScenarioTest, TwoRocketsLaunchedInOneFrameTakeDifferentTargets) {
  for (uint64_t seed : {3, 7, 11, 19}) {
    SCOPED_TRACE(seed);
    LevelText l = Patterned(5, 4, 4, 1);
    // Two red rockets in the bottom row and a red chip above the cell right of them: moving it
    // down makes a line of three, which hits both rockets in the same frame.
    Put(l, {0, 0}, "Rocket", 0);
    Put(l, {1, 0}, "Rocket", 0);
    l.rows[l.height() - 1 - 1][2] = 'r';
    SpareMove(l, 4);
    AddLevel(l);
    auto& g = StartLevel(1, seed);
    ASSERT_TRUE(g.RunUntilWaiting());
    std::vector<int2> landed;
    Project::onSlotContentPrepareToDestroy.Add([&](ISlotContent* p) {
      if (p->context && p->context->reason == HitReason::Matching && !p->context->hasGroup &&
          p->slot)
        landed.push_back(p->slot->position);
    });
    ASSERT_EQ(g.Swap({2, 1}, Side::Bottom), HeadlessGame::SwapOutcome::Kept);
    ASSERT_TRUE(g.RunUntilWaiting());
    ASSERT_EQ(landed.size(), 2u);
    EXPECT_NE(landed[0], landed[1]);
    for (auto& row : Parse(g.BoardText()))
      for (auto& token : row) EXPECT_NE(token[0], 'R');
  }
}

TEST_F(RemoteBombsScenarioTest, AMixIsNeverCountedByACollectionGoal) {
  std::ofstream(root() / "bomb_goal.xml")
      << "<content>\n  <template name=\"SquareBombGoal\" class=\"CollectionGoal\" "
         "path=\"Goals\" target=\"SquareBomb\"/>\n</content>\n";
  LevelText l = Patterned(7, 5, 5, 0);
  l.goals = "<goal type=\"SquareBombGoal\">" + LevelText::Param("count", 3) + "</goal>";
  Put(l, {2, 2}, "SquareBomb", 0);
  Put(l, {3, 2}, "SquareBomb", 1);
  Put(l, {4, 3}, "SquareBomb", 2);  // in the mix's first ring
  SpareMove(l, 6);
  auto& g = Begin(l);
  auto goals = SessionInfo::current->GetGoals();
  ASSERT_EQ(goals.size(), 1u);
  ASSERT_EQ(goals[0]->RemainingCounts(), std::vector<int>{3});
  ASSERT_EQ(g.Swap({2, 2}, Side::Right), HeadlessGame::SwapOutcome::Kept);
  ASSERT_TRUE(g.RunUntilWaiting());
  // The two mixed bombs are not counted; the one the mix blew up is.
  EXPECT_EQ(SessionInfo::current->GetGoals()[0]->RemainingCounts(), std::vector<int>{2});
}

TEST_F(RemoteBombsScenarioTest, PiecesCollectedWithTheLastMoveStillWinTheLevel) {
  // Three plain chips are collected by the only move; their flights land after the move is
  // spent, and the goals are checked once they have landed.
  LevelText l = Patterned(5, 4, 4, 1);
  l.moves = 1;
  l.goals = "<goal type=\"CollectionGoal\">" + LevelText::Param("count", 3) + "</goal>";
  l.rows[3][0] = l.rows[3][1] = 'r';
  l.rows[2][2] = 'r';
  auto& g = Begin(l);
  // Slow flights, which land long after the turn would otherwise have been checked.
  Content::GetTemplate<NodeEffect>("CollectionFlight")->speed = FloatRange(0.3f, 0.3f);
  ASSERT_EQ(g.Swap({2, 1}, Side::Bottom), HeadlessGame::SwapOutcome::Ended);
  EXPECT_EQ(g.result(), "win");
}

TEST_F(RemoteBombsScenarioTest, AGameWithRemoteBombsResumedMidwayPlaysOnTheSame) {
  LevelText l;
  l.rows = {"??????", "??????", "??????", "??????", "??????", "??????"};
  l.moves = 30;
  l.star3 = 100000;
  l.extra[{1, 0}] = Piece("ColorBomb", 0);
  l.extra[{4, 0}] = Piece("Rocket", 1);
  l.extra[{2, 5}] = Piece("NodeBomb", 100);
  l.rows[5][1] = l.rows[5][4] = l.rows[0][2] = '.';
  AddLevel(l);
  const int total = 6, k = 2;
  const uint64_t seed = 13;
  auto& a = MakeGame(seed);
  a.Start(*a.FindLevel("1", nullptr));
  // Mixes first: they are worth most.
  auto whole = Play(a, total, MovePick::Strongest);
  ASSERT_EQ(whole.size(), static_cast<size_t>(total));
  ExpectResumeAfter(seed, k, whole, MovePick::Strongest);
}

}  // namespace
}  // namespace chipfall::test
