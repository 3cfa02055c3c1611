// A recorded game saved and resumed in the middle plays on exactly as the uninterrupted one.
#include <gmock/gmock.h>

#include "board/session_info.h"
#include "common/game_fixture.h"
#include "platform/sqlite_settings_store.h"
#include "rules/match_three_swap_rule.h"

namespace chipfall::test {
namespace {

struct Position {
  std::string board;
  int score = 0;
  int moves = 0;
};

struct ResumeCase {
  uint64_t seed;
  int k;
};

class ResumeReplayTest : public GameTest, public ::testing::WithParamInterface<ResumeCase> {
 protected:
  /// Plays `count` moves, each the first of the board's own move search; the position after each.
  static std::vector<Position> Play(HeadlessGame& g, int count) {
    std::vector<Position> out;
    for (int i = 0; i < count && !g.ended(); ++i) {
      if (!g.RunUntilWaiting() || g.ended()) break;
      auto moves = g.swapRule()->FindMoves();
      if (moves.empty()) break;
      auto& m = moves.front();
      g.Swap(m.from, m.to.x > m.from.x ? Side::Right : Side::Top);
      out.push_back({g.BoardText(), g.score(), g.movesLeft()});
    }
    return out;
  }
};

TEST_P(ResumeReplayTest, ResumingAfterKMovesEndsOnTheSameBoardAndScore) {
  LevelText l;
  l.rows = {"??????", "??????", "??????", "??????", "??????", "??????"};
  l.moves = 30;
  l.star3 = 100000;
  AddLevel(l);
  const int total = 8, k = GetParam().k;
  const uint64_t seed = GetParam().seed;

  auto& a = MakeGame(seed);
  a.Start(*a.FindLevel("1", nullptr));
  auto uninterrupted = Play(a, total);
  ASSERT_EQ(uninterrupted.size(), static_cast<size_t>(total));

  auto file = root() / "settings.db";
  {
    auto& b = MakeGame(seed, std::make_unique<SqliteSettingsStore>(file), true);
    b.Start(*b.FindLevel("1", nullptr));
    auto firstPart = Play(b, k);
    ASSERT_EQ(firstPart.size(), static_cast<size_t>(k));
    EXPECT_EQ(firstPart.back().board, uninterrupted[k - 1].board);
  }
  auto& c = MakeGame(seed, std::make_unique<SqliteSettingsStore>(file), true);
  c.world().StartLoading();
  ASSERT_TRUE(c.RunUntilWaiting());
  ASSERT_TRUE(c.playing());
  EXPECT_EQ(c.BoardText(), uninterrupted[k - 1].board);
  EXPECT_EQ(c.score(), uninterrupted[k - 1].score);
  auto rest = Play(c, total - k);
  ASSERT_EQ(rest.size(), static_cast<size_t>(total - k));
  for (int i = 0; i < total - k; ++i) {
    SCOPED_TRACE("move " + std::to_string(k + i + 1));
    EXPECT_EQ(rest[i].board, uninterrupted[k + i].board);
    EXPECT_EQ(rest[i].score, uninterrupted[k + i].score);
    EXPECT_EQ(rest[i].moves, uninterrupted[k + i].moves);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, ResumeReplayTest,
                         ::testing::Values(ResumeCase{21, 3}, ResumeCase{4, 1}, ResumeCase{9, 5},
                                           ResumeCase{33, 7}),
                         [](const auto& info) {
                           return "Seed" + std::to_string(info.param.seed) + "After" +
                                  std::to_string(info.param.k);
                         });

}  // namespace
}  // namespace chipfall::test
