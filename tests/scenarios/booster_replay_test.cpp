// Levels played with boosters replay exactly: from the same seed, and after the game was saved
// and resumed in the middle, with the inventory the profile stored.
#include <gmock/gmock.h>

#include "app/booster_bot.h"
#include "app/bot.h"
#include "board/booster.h"
#include "board/booster_assistant.h"
#include "board/session_info.h"
#include "board/slot.h"
#include "common/resume_check.h"
#include "framework/content.h"
#include "platform/sqlite_settings_store.h"
#include "profile/current_user.h"

namespace chipfall::test {
namespace {

/// What the script plays at each step: a booster by item name, or the first swap of the move
/// search ("swap"). A booster that takes a target is aimed at its first allowed slot.
const std::vector<std::string> kScript = {"extramoves", "swap", "glove",   "swap",
                                          "firework",   "swap", "tornado", "swap",
                                          "glove",      "swap", "swap",    "firework"};

// Six of the twelve script steps are swaps, so 25 moves are more than enough for the script to
// reach its end.
LevelText ReplayLevel() {
  LevelText l;
  l.rows = {"???????", "???????", "???????", "???????", "???????", "???????", "???????"};
  l.moves = 25;
  l.star3 = 100000;
  return l;
}

// Turns a script word into an action by looking at the current board, so it has to be called just
// before the action is played. The same board gives the same action, which lets a resumed game
// follow the same script.
PlayerAction ActionFor(const std::string& step, HeadlessGame& g) {
  if (step == "swap") {
    auto moves = g.swapRule()->FindMoves();
    // Without a move a fixed swap is still returned, so each script step produces exactly one
    // action.
    if (moves.empty()) return SwapAction{{0, 0}, Side::Right};
    return SwapOf(moves.front());
  }
  // Both the item name and its template are used without a check, so every script word except
  // "swap" must name a booster that exists.
  const Template* t = BoosterAssistant::FindByItem(*ItemIDFromName(step));
  const IBooster& b = *t->As<IBooster>();
  if (!b.TakesTarget()) return BoosterAction{step, std::nullopt};
  auto slots = BoosterAssistant::AllowedTargets(b);
  return BoosterAction{step, slots.empty() ? int2{0, 0} : slots.front()->position};
}

// Two of each cover the script, which uses two gloves, two fireworks, one tornado and one
// extramoves.
void GiveBoosters() {
  for (ItemID id : {ItemID::extramoves, ItemID::glove, ItemID::firework, ItemID::tornado})
    CurrentUser::main->SetItem(id, 2);
}

class BoosterReplayTest : public ResumeTest {
 protected:
  /// Plays steps [from, to) of the script; the position after each, with the inventory.
  static std::vector<std::pair<Position, std::string>> PlayScript(HeadlessGame& g, size_t from,
                                                                  size_t to) {
    std::vector<std::pair<Position, std::string>> out;
    g.RunUntilWaiting(6000, true);
    // Stops early when the game ends, so the result can be shorter than asked for. Callers check
    // its size before they index it.
    for (size_t i = from; i < to && !g.ended(); ++i) {
      PlayerAction a = ActionFor(kScript[i], g);
      ActionOutcome outcome = g.Play(a);
      // The note joins the action, its outcome and the remaining gloves and fireworks, so
      // comparing notes also compares the inventory.
      std::string note = ActionText(a) + " " + ActionOutcomeName(outcome) + " gloves " +
                         std::to_string(CurrentUser::main->GetItem(ItemID::glove)) + " fireworks " +
                         std::to_string(CurrentUser::main->GetItem(ItemID::firework));
      out.push_back({{g.BoardText(), PiecesText(), g.score(), g.movesLeft()}, note});
    }
    return out;
  }
  std::vector<std::pair<Position, std::string>> Uninterrupted(uint64_t seed) {
    auto& g = MakeGame(seed);
    // The inventory is filled before the level starts, so the boosters are there from the first
    // step.
    GiveBoosters();
    g.Start(*g.FindLevel("1", nullptr));
    return PlayScript(g, 0, kScript.size());
  }
};

TEST_F(BoosterReplayTest, TheSameSeedPlaysTheSameGame) {
  AddLevel(ReplayLevel());
  auto first = Uninterrupted(11);
  ASSERT_EQ(first.size(), kScript.size());
  // Every step has to take effect. Two runs of refused actions would also be equal and would prove
  // nothing.
  for (auto& [position, note] : first) EXPECT_THAT(note, ::testing::HasSubstr(" kept "));
  auto second = Uninterrupted(11);
  ASSERT_EQ(second.size(), first.size());
  for (size_t i = 0; i < first.size(); ++i) {
    SCOPED_TRACE(first[i].second);
    EXPECT_EQ(second[i].first.board, first[i].first.board);
    EXPECT_EQ(second[i].first.pieces, first[i].first.pieces);
    EXPECT_EQ(second[i].first.score, first[i].first.score);
    EXPECT_EQ(second[i].second, first[i].second);
  }
}

TEST_F(BoosterReplayTest, AGameSavedAndResumedAfterBoostersPlaysOnAsIfNeverInterrupted) {
  AddLevel(ReplayLevel());
  const uint64_t seed = 5;
  auto whole = Uninterrupted(seed);
  ASSERT_EQ(whole.size(), kScript.size());
  // After the glove, after the firework and after the tornado.
  for (size_t k : {3u, 5u, 7u}) {
    SCOPED_TRACE("resumed after step " + std::to_string(k));
    // Each k gets its own store, so a run cannot pick up the save of the previous one.
    auto file = root() / ("resume_" + std::to_string(k) + ".db");
    {
      auto& a = MakeGame(seed, std::make_unique<SqliteSettingsStore>(file), true);
      GiveBoosters();
      a.Start(*a.FindLevel("1", nullptr));
      auto part = PlayScript(a, 0, k);
      ASSERT_EQ(part.size(), k);
      EXPECT_EQ(part.back().first.board, whole[k - 1].first.board);
    }
    // The second game opens the same file and is not given any boosters, so the counts in its
    // notes can only come from what was stored.
    auto& b = MakeGame(seed, std::make_unique<SqliteSettingsStore>(file), true);
    // Loading takes the place of starting the level: the board has to come from the save, not from
    // a new deal.
    b.world().StartLoading();
    ASSERT_TRUE(b.RunUntilWaiting());
    ASSERT_TRUE(b.playing());
    EXPECT_FALSE(b.AtBoosterMenu()) << "the choice was made before the save";
    EXPECT_EQ(b.BoardText(), whole[k - 1].first.board);
    EXPECT_EQ(b.movesLeft(), whole[k - 1].first.moves);
    // The script continues at step k, so entry i here belongs to entry k + i of the whole game.
    // For k = 5 the first one is the swap after the firework.
    auto rest = PlayScript(b, k, kScript.size());
    ASSERT_EQ(rest.size(), kScript.size() - k);
    for (size_t i = 0; i < rest.size(); ++i) {
      SCOPED_TRACE(whole[k + i].second);
      EXPECT_EQ(rest[i].first.board, whole[k + i].first.board);
      EXPECT_EQ(rest[i].first.pieces, whole[k + i].first.pieces);
      EXPECT_EQ(rest[i].first.score, whole[k + i].first.score);
      EXPECT_EQ(rest[i].first.moves, whole[k + i].first.moves);
      EXPECT_EQ(rest[i].second, whole[k + i].second) << "the stored inventory carried on";
    }
  }
}

TEST_F(BoosterReplayTest, TheGreedyBotSpendsItsBoostersOnlyWhenGivenSome) {
  AddLevel(ReplayLevel());
  auto& g = MakeGame(3);
  // The inventory and the bot receive the same amounts, so what the bot plans to use is also there
  // to be spent.
  BoosterBot::FillInventory({{ItemID::extramoves, 1}, {ItemID::glove, 2}});
  EXPECT_EQ(CurrentUser::main->GetItem(ItemID::firework), 0);
  BoosterBot bot(MakeBot("greedy", 3), {{ItemID::extramoves, 1}, {ItemID::glove, 2}});
  std::vector<std::string> boosters;
  g.Start(*g.FindLevel("1", nullptr));
  g.PlayWith(bot, [&](int, const PlayerAction& a, ActionOutcome o) {
    // Swaps are skipped. The text is cut at '@' to drop the target; a booster without one has no
    // '@', and the substring then keeps the whole text.
    if (std::holds_alternative<BoosterAction>(a))
      boosters.push_back(ActionText(a).substr(0, ActionText(a).find('@')) + " " +
                         ActionOutcomeName(o));
  });
  EXPECT_THAT(boosters, ::testing::ElementsAre("booster:extramoves kept", "booster:glove kept",
                                               "booster:glove kept"));
  // Both gloves were used up, so the recorded actions really drew on the stored inventory.
  EXPECT_EQ(CurrentUser::main->GetItem(ItemID::glove), 0);
}

}  // namespace
}  // namespace chipfall::test
