// Whole games on small crafted levels over the shipped templates: dynamite running out, lava
// spreading at the end of a turn, and a chips provider saved and resumed with the session.
#include <gmock/gmock.h>

#include <memory>
#include <string>

#include "board/chips_provider.h"
#include "board/project.h"
#include "board/session_info.h"
#include "board/slot.h"
#include "common/game_fixture.h"
#include "framework/live_content.h"
#include "pieces/extra_chips/dynamite.h"
#include "pieces/extra_chips/lava_chip.h"
#include "pieces/extra_chips/pearl.h"
#include "platform/settings_store.h"
#include "platform/sqlite_settings_store.h"
#include "rules/match_three_swap_rule.h"

namespace chipfall::test {
namespace {

/// Colour index (x + 2y) mod 5: no line of three and no square anywhere.
char Pattern(int x, int y) {
  return "rgbyp"[(x + 2 * y) % 5];
}

class SpecialChipsScenarioTest : public GameTest {
 protected:
  /// A 6 x 5 level of plain chips in the pattern, without generators, whose one move swaps two
  /// vertical line bombs at (2, 0) and (2, 1): their cross clears row 1 and column 2.
  static LevelText Level() {
    LevelText l;
    l.generators = false;
    l.colors = 5;
    l.moves = 10;
    l.star3 = 100000;
    for (int y = 4; y >= 0; --y) {
      std::string row;
      for (int x = 0; x < 6; ++x) row += Pattern(x, y);
      l.rows.push_back(row);
    }
    Put(l, {2, 0}, LevelText::Chip(1, "LineBombV"));
    Put(l, {2, 1}, LevelText::Chip(2, "LineBombV"));
    return l;
  }
  static void Put(LevelText& l, int2 p, const std::string& piece) {
    l.rows[l.height() - 1 - p.y][p.x] = '.';
    l.extra[p] = piece;
  }
  static std::string DynamiteAt(int count, int color) {
    return "<c name=\"Dynamite\" type=\"0\"><p name=\"color\" value=\"0\" coord=\"(0, 0)\" "
           "color=\"" +
           std::to_string(color) + "\"></p><p name=\"layer\" value=\"" + std::to_string(count) +
           "\" coord=\"(0, 0)\" color=\"100\"></p></c>";
  }
  static std::string Lava() { return "<c name=\"Lava\" type=\"0\"/>"; }
  HeadlessGame& Begin(const LevelText& l, uint64_t seed = 7) {
    AddLevel(l);
    auto& g = StartLevel(1, seed);
    EXPECT_TRUE(g.RunUntilWaiting());
    return g;
  }
  static int LiveLava() { return static_cast<int>(ILiveContent::GetAll<LavaChip>().size()); }
};

TEST_F(SpecialChipsScenarioTest, DynamitesAtOneAndFiveLoseTheLevelOnTheNextMove) {
  LevelText l = Level();
  Put(l, {0, 3}, DynamiteAt(1, 0));
  Put(l, {4, 4}, DynamiteAt(5, 3));
  auto& g = Begin(l);
  ASSERT_EQ(g.movesLeft(), 10);
  auto dynamites = ILiveContent::GetAll<Dynamite>();
  ASSERT_EQ(dynamites.size(), 2u);
  Ref<Dynamite> first(dynamites[0]->layer() == 1 ? dynamites[0] : dynamites[1]);
  Ref<Dynamite> second(dynamites[0]->layer() == 1 ? dynamites[1] : dynamites[0]);
  ASSERT_EQ(first->layer(), 1);
  ASSERT_EQ(second->layer(), 5);

  // What the board shows when the level is given up as lost (the board goes with the level).
  struct Seen {
    bool lost = false;
    int moves = -1, first = -1, second = -1, firstExplosions = -1, secondExplosions = -1;
  } seen;
  Project::onPlayingModeChanged.Add([&](PlayingMode m) {
    if (m != PlayingMode::YouLose || seen.lost || !first.get() || !second.get()) return;
    seen = {true,
            g.movesLeft(),
            first->layer(),
            second->layer(),
            first->explosions,
            second->explosions};
  });
  // The move itself ends the level: the dynamite's reaction spends the nine moves left.
  ASSERT_EQ(g.Swap({2, 0}, Side::Top), HeadlessGame::SwapOutcome::Ended);
  EXPECT_EQ(g.result(), "lose");
  ASSERT_TRUE(seen.lost) << "both dynamites stay on the board to the end";
  EXPECT_EQ(seen.moves, 0) << "every remaining move was spent";
  EXPECT_EQ(seen.first, 0);
  EXPECT_EQ(seen.second, 4);
  EXPECT_EQ(seen.firstExplosions, 1);
  EXPECT_EQ(seen.secondExplosions, 0);
}

// The session is saved after the reactions and before the goal check: a game killed in between
// comes back with the run-out dynamite at 0 and no move left, and loses the level at once.
TEST_F(SpecialChipsScenarioTest, ASessionSavedAsADynamiteRanOutResumesAndLoses) {
  LevelText l = Level();
  Put(l, {0, 3}, DynamiteAt(1, 0));
  AddLevel(l);
  std::string saved;
  {
    auto& a = MakeGame(7, nullptr, true);
    a.Start(*a.FindLevel("1", nullptr));
    ASSERT_TRUE(a.RunUntilWaiting());
    Project::onPlayingModeChanged.Add([&](PlayingMode m) {
      if (m == PlayingMode::TargetChecking && saved.empty())
        saved = Settings::main().Get(SessionInfo::sessionSaveKey).value_or("");
    });
    a.Swap({2, 0}, Side::Top);
    ASSERT_EQ(a.result(), "lose");
  }
  ASSERT_NE(saved.find("Dynamite"), std::string::npos);
  auto store = std::make_unique<MemorySettingsStore>();
  store->Set(SessionInfo::sessionSaveKey, saved);
  auto& b = MakeGame(7, std::move(store), true);
  std::vector<int> counts;  // the dynamites' counts when the resumed level is lost
  Project::onPlayingModeChanged.Add([&](PlayingMode m) {
    if (m != PlayingMode::YouLose || !counts.empty()) return;
    for (Dynamite* d : ILiveContent::GetAll<Dynamite>()) counts.push_back(d->layer());
  });
  b.world().StartLoading();
  for (int i = 0; i < 20000 && !b.ended(); ++i) b.Step();
  ASSERT_TRUE(b.ended()) << "the resumed level never ended";
  EXPECT_EQ(b.result(), "lose");
  EXPECT_EQ(counts, std::vector<int>{0}) << "the run-out dynamite came back";
}

TEST_F(SpecialChipsScenarioTest, LavaSpreadsAtTheEndOfATurnOnlyWhenNoneWasDestroyed) {
  struct Case {
    const char* name;
    std::vector<int2> lava;
    int after;
  };
  // The cross of the move clears row 1 and column 2: lava at (4, 1) goes with it.
  for (const Case& c : {Case{"untouched lava spreads once", {{0, 4}}, 2},
                        Case{"two lavas, one spreads once", {{0, 4}, {5, 4}}, 3},
                        Case{"lava destroyed: none spreads", {{0, 4}, {4, 1}}, 1}}) {
    SCOPED_TRACE(c.name);
    LevelText l = Level();
    for (int2 p : c.lava) Put(l, p, Lava());
    auto& g = Begin(l);
    ASSERT_EQ(LiveLava(), static_cast<int>(c.lava.size()));
    ASSERT_EQ(g.Swap({2, 0}, Side::Top), HeadlessGame::SwapOutcome::Kept);
    ASSERT_TRUE(g.RunUntilWaiting());
    EXPECT_EQ(LiveLava(), c.after);
    EXPECT_EQ(g.movesLeft(), 9);
    EXPECT_FALSE(LavaChip::crushed) << "the reaction read and cleared it";
  }
}

TEST_F(SpecialChipsScenarioTest, AChipsProviderIsSavedAndResumedWithTheSession) {
  auto file = root() / "settings.db";
  LevelText l = LevelText::OpenLevel();
  AddLevel(l);
  {
    auto& a = MakeGame(5, std::make_unique<SqliteSettingsStore>(file), true);
    a.Start(*a.FindLevel("1", nullptr));
    ASSERT_TRUE(a.RunUntilWaiting());
    auto provider = std::make_shared<ChipsProvider>(IntRange{3, 3}, IntRange{1, 2},
                                                    std::vector<TemplateRef>{TemplateRef("Pearl")});
    provider->moves = 2;
    SessionInfo::current->AddReaction(provider);
    SessionInfo::current->Save(true);
  }
  auto& b = MakeGame(5, std::make_unique<SqliteSettingsStore>(file), true);
  b.world().StartLoading();
  ASSERT_TRUE(b.RunUntilWaiting());
  ASSERT_TRUE(b.playing());
  const auto& providers = SessionInfo::current->GetReactions();
  ASSERT_EQ(providers.size(), 1u);
  auto* restored = dynamic_cast<ChipsProvider*>(providers[0].get());
  ASSERT_NE(restored, nullptr);
  EXPECT_EQ(restored->moves, 2);
  EXPECT_EQ(restored->movesPeriod.ToString(), "(3,3)");
  EXPECT_EQ(restored->chipsCount.ToString(), "(1,2)");
  ASSERT_EQ(restored->templates.size(), 1u);
  EXPECT_EQ(restored->templates[0].name, "Pearl");
  // It goes on where it stopped: two turns later it delivers two pearls.
  for (int turn = 1; turn <= 2; ++turn) {
    auto moves = b.swapRule()->FindMoves();
    ASSERT_FALSE(moves.empty());
    auto& m = moves.front();
    b.Swap(m.from, m.to.x > m.from.x ? Side::Right : Side::Top);
    ASSERT_TRUE(b.RunUntilWaiting());
  }
  EXPECT_EQ(ILiveContent::GetAll<Pearl>().size(), 2u);
  EXPECT_EQ(restored->moves, 3);
}

}  // namespace
}  // namespace chipfall::test
