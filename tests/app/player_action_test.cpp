// Player actions: the move-list syntax read and written back, the reasons a token is refused,
// and the one dispatch point of the headless game with the bots and `chipfall run` on top.
#include "app/player_action.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "app/bot.h"
#include "app/headless_game.h"
#include "app/move_list.h"
#include "app/run_command.h"

namespace chipfall {
namespace {

using ::testing::HasSubstr;

// Each text is compared in both directions, so a parser and a writer that share the same mistake
// still fail against the action spelled out in the table.
TEST(PlayerActionTest, EveryKindReadsAndWritesBackTheSameText) {
  struct Case {
    const char* text;
    PlayerAction action;
  };
  // The parser judges form only. The slot at x = -1 and the chain that visits 3,3 twice both read
  // well, because whether a move is possible is settled later, when it is played. In the text "up"
  // and "down" stand for Side::Top and Side::Bottom.
  const Case cases[] = {
      {"4,2,right", SwapAction{{4, 2}, Side::Right}},
      {"0,7,up", SwapAction{{0, 7}, Side::Top}},
      {"-1,3,left", SwapAction{{-1, 3}, Side::Left}},
      {"5,0,down", SwapAction{{5, 0}, Side::Bottom}},
      {"chain:1,1/1,2/2,2", ChainAction{{{1, 1}, {1, 2}, {2, 2}}}},
      {"chain:3,3/3,3", ChainAction{{{3, 3}, {3, 3}}}},
      {"tap:3,4", TapAction{{3, 4}}},
      {"booster:glove@2,5", BoosterAction{"glove", int2{2, 5}}},
      {"booster:tornado@0,0", BoosterAction{"tornado", int2{0, 0}}},
      {"booster:extramoves", BoosterAction{"extramoves", std::nullopt}},
  };
  for (const Case& c : cases) {
    std::string error;
    auto parsed = ParseAction(c.text, &error);
    // An assert, since the next lines dereference the result.
    ASSERT_TRUE(parsed) << c.text << ": " << error;
    EXPECT_EQ(*parsed, c.action) << c.text;
    EXPECT_EQ(ActionText(*parsed), c.text);
  }
  // The swap syntax keeps reading what it always read.
  auto legacy = ParseAction("4,2,right,", nullptr);
  ASSERT_TRUE(legacy);
  // The trailing comma is accepted on reading but not written back, so the text comes out in its
  // plain form.
  EXPECT_EQ(ActionText(*legacy), "4,2,right");
}

// Messages are matched in part, so a token's error may say more than the table does, such as a
// reminder of the syntax.
TEST(PlayerActionTest, ABadTokenSaysWhatIsWrong) {
  struct Case {
    const char* token;
    const char* message;
  };
  // Slots in a chain are counted from 1, so in "chain:1,1/a,2" the bad one is slot 2. The trailing
  // comma that a swap tolerates is refused here, as "1,2," shows. Boosters fail in both
  // directions: the glove without a target and the pearl with one.
  const Case cases[] = {
      {"x", "not of the form x,y,dir"},
      {"1,2", "not of the form x,y,dir"},
      {"1,2,east", "the direction \"east\" is not right, up, left or down"},
      {"chain:1,1", "a chain goes through two or more slots"},
      {"chain:", "a chain goes through two or more slots"},
      {"chain:1,1/a,2", "slot 2 of the chain, \"a,2\", is not of the form x,y"},
      {"chain:1,1/1,2,", "slot 2 of the chain, \"1,2,\""},
      {"tap:1", "a tap is of the form tap:x,y"},
      {"tap:1,2,3", "a tap is of the form tap:x,y"},
      {"booster:hammer",
       "there is no booster \"hammer\" (extramoves, paint, pearl, surprise, "
       "glove, firework, tornado)"},
      {"booster:glove", "the glove needs a target slot: booster:glove@x,y"},
      {"booster:pearl@1,1", "the pearl takes no target slot"},
      {"booster:glove@1", "the target \"1\" is not of the form x,y"},
      {"hop:1,2", "there is no action \"hop\""},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(ParseAction(c.token, &error)) << c.token;
    EXPECT_THAT(error, HasSubstr(c.message)) << c.token;
  }
  // A move list keeps every token in its place, good or bad.
  auto moves = ParseMoves("  4,2,right\ttap:1 booster:glove@1,1 ");
  // Spaces and tabs both separate tokens, and blanks at the ends add no empty ones. The bad
  // "tap:1" keeps index 1, which lets a run report a move by its place in the list.
  ASSERT_EQ(moves.size(), 3u);
  EXPECT_EQ(moves[0].error, "");
  EXPECT_EQ(moves[1].text, "tap:1");
  EXPECT_NE(moves[1].error, "");
  EXPECT_EQ(moves[2].action, PlayerAction(BoosterAction{"glove", int2{1, 1}}));
}

// Each test gets its own game on level 1 with a fixed seed, already run until it waits for a move.
// Play and PlayWith are called from that state.
class HeadlessActionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HeadlessGame::Options o;
    o.seed = 5;
    game = std::make_unique<HeadlessGame>(std::move(o));
    auto design = game->FindLevel("1", nullptr);
    ASSERT_TRUE(design);
    game->Start(*design);
    ASSERT_TRUE(game->RunUntilWaiting());
  }
  std::unique_ptr<HeadlessGame> game;
};

// A refused action must cost nothing: the board, the moves and the clock all stay as they were.
TEST_F(HeadlessActionTest, ActionsTheSwapRuleDoesNotTakeChangeNothing) {
  // Boosters have a driver of their own (tests/boosters).
  const PlayerAction actions[] = {ChainAction{{{1, 1}, {1, 2}}}, TapAction{{3, 3}}};
  // Taken before the loop and compared after it. The frame count would reveal an action that ran
  // the game for a while and still left the same board.
  uint64_t hash = game->BoardHash();
  int moves = game->movesLeft();
  int64_t frames = game->frames();
  for (const PlayerAction& a : actions) {
    EXPECT_EQ(game->Play(a), ActionOutcome::Unsupported) << ActionText(a);
    EXPECT_STREQ(ActionProblem(a, ActionOutcome::Unsupported),
                 "not supported by this level's rule");
  }
  EXPECT_EQ(game->BoardHash(), hash);
  EXPECT_EQ(game->movesLeft(), moves);
  EXPECT_EQ(game->frames(), frames);
  // The swap goes through the same dispatch point (the move level 1's tutorial teaches).
  EXPECT_EQ(game->Play(SwapAction{{3, 2}, Side::Top}), ActionOutcome::Kept);
  // A kept swap spends one move, which also shows that the equal counts above were not due to a
  // counter that never changes.
  EXPECT_EQ(game->movesLeft(), moves - 1);
  // x = 40 is well formed, so the fault appears as an outcome of playing and not as a parse error.
  EXPECT_EQ(game->Play(SwapAction{{40, 2}, Side::Right}), ActionOutcome::OffBoard);
}

/// A bot that taps: it hears the rule it is asked about and counts what it chose.
class TappingBot : public IBot {
 public:
  explicit TappingBot(bool plays) : plays_(plays) {}
  const char* name() const override { return "tapping"; }
  // The answer is fixed by the constructor, whatever the rule, so one class covers both the bot
  // that declines and the one that plays.
  bool Plays(const LevelRule&) const override { return plays_; }
  // A tap is an action the swap rule does not take, so every choice of this bot ends as
  // unsupported.
  std::optional<PlayerAction> Choose(HeadlessGame&) override { return TapAction{{1, 1}}; }

 private:
  bool plays_;
};

TEST_F(HeadlessActionTest, BotsChooseActionsAndABotThatDoesNotPlayTheRuleStopsAtOnce) {
  TappingBot stranger(false);
  // Zero actions were played although Choose would have returned one: the Plays answer decides
  // first.
  EXPECT_EQ(game->PlayWith(stranger), 0);

  TappingBot tapper(true);
  std::vector<std::string> heard;
  // The last argument limits the number of actions. It is what ends this run, because the bot
  // never runs out of taps and a refused tap leaves the level unchanged.
  int n = game->PlayWith(
      tapper,
      [&](int index, const PlayerAction& a, ActionOutcome o) {
        heard.push_back(std::to_string(index) + " " + ActionText(a) + " " + ActionOutcomeName(o));
      },
      2);
  // Refused actions count towards the limit and are reported too, with indices starting at 1.
  EXPECT_EQ(n, 2);
  EXPECT_THAT(heard, ::testing::ElementsAre("1 tap:1,1 unsupported", "2 tap:1,1 unsupported"));
}

/// A bot that never finds anything to play.
class IdleBot : public IBot {
 public:
  const char* name() const override { return "idle"; }
  bool Plays(const LevelRule&) const override { return true; }
  std::optional<PlayerAction> Choose(HeadlessGame&) override { return std::nullopt; }
};

TEST_F(HeadlessActionTest, ABotThatFindsNothingToPlayStopsInsteadOfWaitingForEver) {
  IdleBot idle;
  EXPECT_EQ(game->PlayWith(idle), 0);
  // Stopping belongs to the bot alone: the level is neither won nor lost and still waits for a
  // move.
  EXPECT_FALSE(game->ended());
  EXPECT_EQ(game->mode(), PlayingMode::Wait);
}

// Two kinds of bad move stand between two good swaps: one reads well but the rule refuses it, the
// other does not parse at all.
TEST(RunActionsTest, AnActionTheRuleDoesNotTakeIsReportedByItsPlaceAndTheRunGoesOn) {
  RunOptions o;
  o.level = "1";
  o.seed = 5;
  // The first swap is the one level 1's tutorial teaches; the second one is kept after it.
  o.moves = "3,2,up tap:3,3 chain:1,1 2,1,up";
  o.movesGiven = true;
  o.trace = true;
  std::ostringstream out, err;
  // The exit code is 1 because some moves failed, even though the rest of the list was played.
  EXPECT_EQ(RunLevel(o, out, err), 1);
  // Both messages go to err with the move's place and text, which leaves out to the trace and the
  // closing summary.
  EXPECT_EQ(err.str(),
            "move 2 \"tap:3,3\": not supported by this level's rule\n"
            "move 3 \"chain:1,1\": a chain goes through two or more slots: chain:x,y/x,y/...\n");
  std::string text = out.str();
  EXPECT_THAT(text, HasSubstr("{\"move\":\"3,2,up\",\"index\":1,\"outcome\":\"kept\""));
  EXPECT_THAT(text, HasSubstr("{\"move\":\"tap:3,3\",\"index\":2,\"outcome\":\"unsupported\""));
  // The index is the place in the given list, bad tokens included, so the second kept swap is
  // number 4 and not 2.
  EXPECT_THAT(text, HasSubstr("{\"move\":\"2,1,up\",\"index\":4,\"outcome\":\"kept\""));
  EXPECT_THAT(text, HasSubstr("moves 13\n"));
}

}  // namespace
}  // namespace chipfall
