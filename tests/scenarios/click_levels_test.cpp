// The click levels played whole: the greedy bot's taps replay exactly from the seed, a game
// saved and resumed in the middle plays on as the uninterrupted one, and taps that do nothing
// are reported by the driver without costing a move.
#include <gmock/gmock.h>

#include <algorithm>
#include <cstdint>
#include <sstream>

#include "app/bot.h"
#include "app/click_bots.h"
#include "app/player_action.h"
#include "board/level_goal.h"
#include "board/session_info.h"
#include "common/resume_check.h"
#include "framework/cached_cast.h"
#include "rules/click_rule.h"

namespace chipfall::test {
namespace {

/// One tap and where the game stood after it.
struct Step {
  PlayerAction action;
  ActionOutcome outcome;
  Position after;
};

class ClickLevelTest : public ResumeTest, public ::testing::WithParamInterface<int> {
 protected:
  static Position Here(HeadlessGame& g) {
    return {g.BoardText(), PiecesText(), g.score(), g.movesLeft()};
  }
  /// Up to `count` taps chosen by the greedy click bot.
  static std::vector<Step> PlayGreedy(HeadlessGame& g, int count, int seed) {
    GreedyClickBot bot(seed);
    std::vector<Step> out;
    for (int i = 0; i < count && !g.ended(); ++i) {
      if (!g.RunUntilWaiting() || g.ended()) break;
      auto action = bot.Choose(g);
      if (!action) break;
      ActionOutcome o = g.Play(*action);
      out.push_back({*action, o, Here(g)});
    }
    return out;
  }
  /// Plays the recorded taps again (`count` of them from tap `from`, or all the rest); the
  /// positions after each.
  static std::vector<Position> Replay(HeadlessGame& g, const std::vector<Step>& steps,
                                      size_t from = 0, size_t count = SIZE_MAX) {
    std::vector<Position> out;
    for (size_t i = from; i < steps.size() && i - from < count; ++i) {
      g.Play(steps[i].action);
      out.push_back(Here(g));
    }
    return out;
  }
};

TEST_P(ClickLevelTest, GreedyTapsReplayExactlyFromTheSeed) {
  AddShippedLevel(GetParam());
  const uint64_t seed = 5;
  auto& a = MakeGame(seed);
  a.Start(*a.FindLevel("1", nullptr));
  ASSERT_NE(CachedCast<MatchClickRule>(a.rule()), nullptr);
  auto played = PlayGreedy(a, 8, 3);
  ASSERT_GE(played.size(), 2u);
  for (const Step& s : played) EXPECT_EQ(s.outcome == ActionOutcome::Refused, false);

  auto& b = MakeGame(seed);
  b.Start(*b.FindLevel("1", nullptr));
  auto again = Replay(b, played);
  ASSERT_EQ(again.size(), played.size());
  for (size_t i = 0; i < played.size(); ++i) {
    SCOPED_TRACE("tap " + std::to_string(i + 1) + " " + ActionText(played[i].action));
    EXPECT_EQ(again[i].board, played[i].after.board);
    EXPECT_EQ(again[i].pieces, played[i].after.pieces);
    EXPECT_EQ(again[i].score, played[i].after.score);
    EXPECT_EQ(again[i].moves, played[i].after.moves);
  }
}

TEST_P(ClickLevelTest, ResumingAfterThreeTapsPlaysOnAsTheUninterruptedGame) {
  AddShippedLevel(GetParam());
  const uint64_t seed = 11;
  auto& a = MakeGame(seed);
  a.Start(*a.FindLevel("1", nullptr));
  auto uninterrupted = PlayGreedy(a, 6, 4);
  const int total = static_cast<int>(uninterrupted.size());
  ASSERT_GE(total, 2) << "the level ends before a second tap";
  const int k = std::min(3, total - 1);

  std::vector<Position> positions;
  for (const Step& s : uninterrupted) positions.push_back(s.after);
  ExpectResumeAfter(seed, k, positions, [&](HeadlessGame& g, int from, int count) {
    return Replay(g, uninterrupted, static_cast<size_t>(from), static_cast<size_t>(count));
  });
  ASSERT_NE(CachedCast<MatchClickRule>(game().rule()), nullptr) << "the resumed game";
}

INSTANTIATE_TEST_SUITE_P(Levels, ClickLevelTest, ::testing::Range(63, 73),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

class TapDriverTest : public GameTest {};

TEST_F(TapDriverTest, TapsThatDoNothingAreReportedAndCostNothing) {
  LevelText l;
  l.rule = "ClickRule";
  l.rows = {"gbyg", "bygb", "gyrb", "rr#g"};
  l.generators = false;
  l.star3 = 100000;
  AddLevel(l);
  auto& g = StartLevel(1, 3);
  ASSERT_TRUE(g.RunUntilWaiting());
  const int moves = g.movesLeft();
  const std::string board = g.BoardText();
  struct Case {
    PlayerAction action;
    ActionOutcome outcome;
  };
  for (const Case& c : {Case{TapAction{{2, 1}}, ActionOutcome::Refused},   // a lone red
                        Case{TapAction{{2, 0}}, ActionOutcome::OffBoard},  // the hole
                        Case{TapAction{{9, 9}}, ActionOutcome::OffBoard},
                        Case{SwapAction{{0, 0}, Side::Right}, ActionOutcome::Unsupported}}) {
    SCOPED_TRACE(ActionText(c.action));
    EXPECT_EQ(g.Play(c.action), c.outcome);
    EXPECT_EQ(g.movesLeft(), moves);
    EXPECT_EQ(g.BoardText(), board);
  }
  // The red pair in the bottom row is a group: one move, both gone.
  EXPECT_EQ(g.Play(TapAction{{0, 0}}), ActionOutcome::Kept);
  EXPECT_EQ(g.movesLeft(), moves - 1);
}

struct TurnCase {
  const char* name;
  int2 tap;
};

class ClickTurnTest : public GameTest, public ::testing::WithParamInterface<TurnCase> {};

// A group tap and a bomb tap both take the whole turn: the board refills before the player
// may tap again.
TEST_P(ClickTurnTest, ATapRunsTheWholeTurnAndTheBoardIsFullAgain) {
  LevelText l;
  l.rule = "ClickRule";
  l.rows = {"gbyg", "bygb", "gyrb", "rr.g"};
  l.extra[{2, 0}] = "<c name=\"GrayBomb\" type=\"0\"/>";
  l.star3 = 100000;
  AddLevel(l);
  auto& g = StartLevel(1, 3);
  ASSERT_TRUE(g.RunUntilWaiting());
  ModeRecorder modes;
  modes.Listen();
  const int moves = g.movesLeft();
  ASSERT_EQ(g.Play(TapAction{GetParam().tap}), ActionOutcome::Kept);
  EXPECT_EQ(g.movesLeft(), moves - 1);
  // SetMode's own event, then the mode loop's switches (one Reaction pass per reactor of the
  // content, counted once here).
  std::vector<PlayingMode> seen;
  for (PlayingMode m : modes.modes)
    if (seen.empty() || m != PlayingMode::Reaction || seen.back() != m) seen.push_back(m);
  std::vector<PlayingMode> want{
      PlayingMode::Matching,       PlayingMode::Matching,         PlayingMode::Gravity,
      PlayingMode::Matching,       PlayingMode::Reaction,         PlayingMode::Shuffle,
      PlayingMode::TargetChecking, PlayingMode::ResourceChecking, PlayingMode::Wait};
  EXPECT_THAT(seen, ::testing::ElementsAreArray(want));
  for (Slot* s : Slot::allActive()) EXPECT_NE(s->chip(), nullptr) << s->position.ToString();
}

INSTANTIATE_TEST_SUITE_P(Taps, ClickTurnTest,
                         ::testing::Values(TurnCase{"RedPair", {0, 0}},
                                           TurnCase{"GrayBomb", {2, 0}}),
                         [](const auto& info) { return info.param.name; });

TEST_F(TapDriverTest, TheChipUnderANewBombCountsOnceForTheGoal) {
  LevelText l;
  l.rule = "ClickRule";
  // The red L of four leaves a rocket at the tapped slot; the board does not refill.
  l.rows = {"gbyg", "rygb", "rygb", "rrbg"};
  l.generators = false;
  l.goals = "<goal type=\"CollectionGoal\">" + LevelText::Param("count", 20) + "</goal>";
  l.star3 = 100000;
  AddLevel(l);
  auto& g = StartLevel(1, 3);
  ASSERT_TRUE(g.RunUntilWaiting());
  auto remaining = [] { return SessionInfo::current->goals.front()->Counters().front().count; };
  ASSERT_EQ(remaining(), 20);
  ASSERT_EQ(g.Play(TapAction{{0, 2}}), ActionOutcome::Kept);
  EXPECT_EQ(remaining(), 16);
  // The rocket stands on the board (fallen to the bottom of its column).
  std::string board = g.BoardText();
  std::istringstream tokens(board);
  int rockets = 0;
  for (std::string t; tokens >> t;) rockets += t[0] == 'R';
  EXPECT_EQ(rockets, 1) << board;
}

TEST_F(TapDriverTest, TheGreedyBotOfEveryRuleGoesByOneName) {
  auto bot = MakeBot("greedy", 1);
  ASSERT_NE(bot, nullptr);
  MatchClickRule click;
  MatchThreeSwapRule swap;
  EXPECT_TRUE(bot->Plays(click));
  EXPECT_TRUE(bot->Plays(swap));
  EXPECT_EQ(MakeBot("clever", 1), nullptr);
}

}  // namespace
}  // namespace chipfall::test
