// The session pipeline: mode order, switch timing, the settle waits, endings and the shuffle.
#include "board/level_rule.h"

#include <gmock/gmock.h>

#include <algorithm>

#include "board/gravity_lockers.h"
#include "board/session_info.h"
#include "common/game_fixture.h"
#include "platform/frame_loop.h"
#include "presentation/ui_assistant.h"
#include "rules/match_three_swap_rule.h"

namespace chipfall::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;
using M = PlayingMode;

// A 4×4 board without a ready match whose one planned move is (2, 0) up: the bottom row turns
// red.
LevelText OneMoveLevel() {
  LevelText l;
  l.rows = {"gbyg", "bygb", "gyrb", "rrbg"};
  return l;
}

class LevelRuleTest : public GameTest {
 protected:
  /// The modes from the first one after `from` on.
  static std::vector<M> After(const std::vector<M>& modes, size_t from) {
    return {modes.begin() + static_cast<long>(from), modes.end()};
  }
  static MatchThreeSwapRule* Rule() {
    return dynamic_cast<MatchThreeSwapRule*>(SessionInfo::current->rule.get());
  }
  /// Plays `l` with a single move, its one planned one, to the level's end, recording the
  /// modes from the move on in `rec`; the game's result.
  std::string PlayTheLastMove(LevelText l, ModeRecorder& rec) {
    l.moves = 1;
    AddLevel(l);
    auto& g = StartLevel();
    if (!g.RunUntilWaiting()) {
      ADD_FAILURE() << "the level never waited for the move";
      return g.result();
    }
    rec.Listen();
    g.Swap({2, 0}, Side::Top);
    for (int i = 0; i < 6000 && !g.ended(); ++i) g.Step();
    return g.result();
  }
};

TEST_F(LevelRuleTest, ATurnRunsThroughTheModesInOrder) {
  AddLevel(OneMoveLevel());
  auto& g = StartLevel();
  ModeRecorder rec;
  rec.Listen();
  ASSERT_TRUE(g.RunUntilWaiting());
  // The session begins in Gravity without an event; the first switch is to Matching.
  ASSERT_FALSE(rec.modes.empty());
  EXPECT_EQ(rec.modes.front(), M::Matching);
  EXPECT_EQ(rec.modes.back(), M::Wait);

  size_t before = rec.modes.size();
  ASSERT_EQ(g.Swap({2, 0}, Side::Top), HeadlessGame::SwapOutcome::Kept);
  auto turn = After(rec.modes, before);
  // The reaction stage passes through Reaction once per reactor it runs (after a spent move
  // every reaction of the session runs; none of them finds anything to do on this board), then
  // once more to leave.
  const auto reactors = static_cast<std::ptrdiff_t>(g.rule()->reactions.size());
  ASSERT_GE(reactors, 1);
  auto reaction = std::find(turn.begin(), turn.end(), M::Reaction);
  ASSERT_NE(reaction, turn.end());
  ASSERT_GE(turn.end() - reaction, reactors + 1);
  EXPECT_EQ(std::count(reaction, reaction + reactors + 1, M::Reaction), reactors + 1);
  turn.erase(reaction, reaction + reactors);
  // SetMode raises Matching, and the mode loop raises it again when Wait yields it.
  ASSERT_GE(turn.size(), 8u);
  EXPECT_EQ(turn[0], M::Matching);
  EXPECT_EQ(turn[1], M::Matching);
  EXPECT_THAT(
      std::vector<M>(turn.end() - 5, turn.end()),
      ElementsAre(M::Reaction, M::Shuffle, M::TargetChecking, M::ResourceChecking, M::Wait));
  // In between: gravity and matching passes take turns, starting with gravity.
  for (size_t i = 2; i + 5 < turn.size(); ++i)
    EXPECT_EQ(turn[i], (i % 2 == 0) ? M::Gravity : M::Matching) << i;
  EXPECT_EQ(g.movesLeft(), 19);
}

TEST_F(LevelRuleTest, ASwitchCostsExactlyOneFrame) {
  AddLevel(OneMoveLevel());
  auto& g = StartLevel();
  ModeRecorder rec;
  rec.Listen();
  ASSERT_TRUE(g.RunUntilWaiting());
  // Reaction (no reactors), Shuffle (moves exist), TargetChecking (not complete) and
  // ResourceChecking (moves left) each switch straight on.
  auto at = [&](M m) {
    return std::find(rec.modes.begin(), rec.modes.end(), m) - rec.modes.begin();
  };
  size_t r = at(M::Reaction);
  ASSERT_LT(r + 4, rec.modes.size());
  for (size_t i = r; i < r + 4; ++i)
    EXPECT_EQ(rec.frames[i + 1] - rec.frames[i], 1) << PlayingModeName(rec.modes[i]);
}

TEST_F(LevelRuleTest, TheMatchingSettleLastsMoreThanATenthWithoutLockers) {
  AddLevel(OneMoveLevel());
  auto& g = StartLevel();
  ModeRecorder rec;
  rec.Listen();
  ASSERT_TRUE(g.RunUntilWaiting());
  auto it = std::find(rec.modes.begin(), rec.modes.end(), M::Reaction);
  ASSERT_NE(it, rec.modes.begin());
  size_t i = static_cast<size_t>(it - rec.modes.begin());
  ASSERT_EQ(rec.modes[i - 1], M::Matching);
  int64_t frames = rec.frames[i] - rec.frames[i - 1];
  // More than 0.1 s of frames, plus the frame of the switch; not much more.
  EXPECT_GT((frames - 1) / 60.0, 0.1);
  EXPECT_LE(frames, 9);
}

TEST_F(LevelRuleTest, ALockerSeenDuringMatchingSendsItToGravity) {
  AddLevel(OneMoveLevel());
  auto& g = StartLevel();
  ModeRecorder rec;
  rec.Listen();
  SceneObject locker;
  int64_t removeAt = -1;
  bool armed = true;
  Project::onPlayingModeChanged.Add([&](M m) {
    if (m == M::Matching && armed) {
      armed = false;
      GravityLockers::Add(&locker);
      removeAt = GameTime::frameCount() + 2;
    }
  });
  int cb = FrameLoop::AddEarlyCallback([&] {
    if (removeAt >= 0 && GameTime::frameCount() >= removeAt) {
      GravityLockers::Remove(&locker);
      removeAt = -1;
    }
  });
  ASSERT_TRUE(g.RunUntilWaiting());
  FrameLoop::RemoveCallback(cb);
  ASSERT_GE(rec.modes.size(), 2u);
  EXPECT_EQ(rec.modes[0], M::Matching);
  EXPECT_EQ(rec.modes[1], M::Gravity);
}

TEST_F(LevelRuleTest, SetModeOutsideWaitIsRefusedWithTheError) {
  AddLevel(OneMoveLevel());
  auto& g = StartLevel();
  g.Step(1);
  LogCapture log;
  ASSERT_NE(Rule()->GetMode(), M::Wait);
  M before = Rule()->GetMode();
  Rule()->SetMode(M::Matching);
  EXPECT_TRUE(
      log.Contains("You can change playing mode only when current mode is Wait", LogLevel::Error));
  EXPECT_EQ(Rule()->GetMode(), before);
}

TEST_F(LevelRuleTest, CompleteDuringWaitWinsWithOneModeEvent) {
  AddLevel(OneMoveLevel());
  auto& g = StartLevel();
  ASSERT_TRUE(g.RunUntilWaiting());
  ModeRecorder rec;
  rec.Listen();
  Rule()->Complete();
  EXPECT_TRUE(rec.modes.empty());
  for (int i = 0; i < 600 && !g.ended(); ++i) g.Step();
  EXPECT_EQ(g.result(), "win");
  // The listeners are cleared at the end of the level; by then YouWin was raised once.
  EXPECT_THAT(rec.modes, ElementsAre(M::YouWin));
}

TEST_F(LevelRuleTest, CompleteGoalsAreAnnouncedEveryPassButThePageShowsOnce) {
  LevelText l = OneMoveLevel();
  l.goals = "";
  l.moves = 7;
  AddLevel(l);
  auto& g = MakeGame();
  ModeRecorder rec;
  rec.Listen();
  int reached = 0, pages = 0;
  Project::onAllTargetsIsReached.Add([&] { ++reached; });
  int token = UIAssistant::onShowPage.Add([&](const UIAssistant::Page& p) {
    if (p.name == "TargetIsReached") ++pages;
  });
  g.Start(*g.FindLevel("1", nullptr));
  for (int i = 0; i < 6000 && !g.ended(); ++i) g.Step();
  UIAssistant::onShowPage.Remove(token);
  EXPECT_EQ(g.result(), "win");
  long checks = std::count(rec.modes.begin(), rec.modes.end(), M::TargetChecking);
  EXPECT_GE(checks, 2);
  EXPECT_EQ(reached, checks);
  EXPECT_EQ(pages, 1);
  // The bonus spent the moves; the player never waited.
  EXPECT_THAT(rec.modes, Not(Contains(M::Wait)));
  EXPECT_THAT(rec.modes, Contains(M::Bonus));
  EXPECT_EQ(g.movesLeft(), 0);
}

TEST_F(LevelRuleTest, TheLastMoveReachingTheGoalEndsThroughTheBonus) {
  LevelText l = OneMoveLevel();
  l.star1 = 1;
  l.star2 = 2;
  l.star3 = 3;
  ModeRecorder rec;
  EXPECT_EQ(PlayTheLastMove(l, rec), "win");
  EXPECT_THAT(rec.modes, Contains(M::Bonus));
  EXPECT_THAT(rec.modes, Not(Contains(M::ResourceChecking)));
}

TEST_F(LevelRuleTest, RunningOutOfMovesLosesThroughResourceChecking) {
  LevelText l = OneMoveLevel();
  l.star3 = 100000;
  ModeRecorder rec;
  EXPECT_EQ(PlayTheLastMove(l, rec), "lose");
  ASSERT_GE(rec.modes.size(), 2u);
  EXPECT_THAT(std::vector<M>(rec.modes.end() - 2, rec.modes.end()),
              ElementsAre(M::ResourceChecking, M::YouLose));
}

TEST_F(LevelRuleTest, ADeadBoardThatCannotBeShuffledLoses) {
  LevelText l;
  l.rows = {"rg"};
  l.generators = false;
  auto& g = MakeGame();
  ModeRecorder rec;
  rec.Listen();
  LogCapture log;
  g.Start(*UncheckedDesign(l));  // below the size the level check takes
  for (int i = 0; i < 3000 && !g.ended(); ++i) g.Step();
  EXPECT_TRUE(log.Contains("There is no any moves"));
  EXPECT_EQ(g.result(), "lose");
  EXPECT_THAT(rec.modes, ElementsAre(M::Matching, M::Reaction, M::Shuffle, M::YouLose));
}

TEST_F(LevelRuleTest, PiecesThatNeverSettleEndTheLevelWithAMessage) {
  // (0, 0) falls up into (0, 1), which falls down into (0, 0): its chip never comes to rest.
  // The level check refuses such a level; this is the guard for whatever it cannot foresee.
  LevelText l;
  l.rows = {".gbr", "rbgy", "gyrb", "bryg"};
  l.generators = false;
  auto dir = [](int x, int y, const char* side) {
    return "<slot coord=\"(" + std::to_string(x) + ", " + std::to_string(y) + ")\"><param name=\"" +
           side + "\" value=\"1\" coord=\"(0, 0)\" color=\"100\"/></slot>";
  };
  l.extensions =
      "<exten type=\"AntiGravitation\">" + dir(0, 2, "Top") + dir(0, 3, "Bottom") + "</exten>";
  auto& g = MakeGame();
  LogCapture log;
  g.Start(*UncheckedDesign(l));
  for (int i = 0; i < 6000 && !g.ended(); ++i) g.Step();
  EXPECT_TRUE(g.ended());
  EXPECT_EQ(g.result(), "error");
  EXPECT_THAT(g.error(), ::testing::HasSubstr("have not come to rest in 60 seconds"));
  EXPECT_LT(g.frames(), 60 * 70);
}

TEST_F(LevelRuleTest, ADeadBoardThatCanBeShuffledPlaysOn) {
  // No move, but an arrangement with one exists and has no ready match.
  LevelText l;
  l.rows = {"rgb", "grr"};
  l.generators = false;
  auto& g = MakeGame();
  g.Start(*UncheckedDesign(l));  // below the size the level check takes
  ASSERT_TRUE(g.RunUntilWaiting());
  EXPECT_EQ(g.result(), "playing");
  EXPECT_TRUE(Rule()->IsThereAnyMoves());
  EXPECT_FALSE(Rule()->IsThereAnySolutions());
}

}  // namespace
}  // namespace chipfall::test
