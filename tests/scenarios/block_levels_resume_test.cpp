// The levels with remote bombs, blocks and modifiers, saved and resumed in the middle, play on
// exactly as the uninterrupted game: every layer count, colour, teleport target and big piece
// comes back.
#include <gmock/gmock.h>

#include <algorithm>

#include <fstream>

#include "board/piece_capabilities.h"
#include "board/session_info.h"
#include "board/slot.h"
#include "common/game_fixture.h"
#include "platform/sqlite_settings_store.h"
#include "rules/match_three_swap_rule.h"

namespace chipfall::test {
namespace {

/// Every piece of every slot with its layers, modifiers included, in board order.
std::string PiecesText() {
  std::string out;
  for (Slot* s : Slot::all()) {
    out += s->position.ToString() + ":";
    for (ISlotContent* c : s->Content()) {
      out += std::string(" ") + c->ClassName();
      if (ILayered* l = c->layered()) out += "/" + std::to_string(l->layer());
      if (IColored* k = c->colored()) out += "#" + std::to_string(static_cast<int>(k->color()));
    }
    out += "\n";
  }
  return out;
}

struct Position {
  std::string board;
  std::string pieces;
  int score = 0;
  int moves = 0;
};

class BlockLevelResumeTest : public GameTest, public ::testing::WithParamInterface<int> {
 protected:
  void AddShippedLevel(int number) {
    char file[32];
    std::snprintf(file, sizeof file, "level_%02d.xml", number);
    std::ifstream in(ShippedContent() / "Levels" / file);
    AddLevelText(
        file, std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
  }
  /// Plays `count` moves, each the first of the board's own move search; the position after each.
  static std::vector<Position> Play(HeadlessGame& g, int count) {
    std::vector<Position> out;
    for (int i = 0; i < count && !g.ended(); ++i) {
      if (!g.RunUntilWaiting() || g.ended()) break;
      auto moves = g.swapRule()->FindMoves();
      if (moves.empty()) break;
      auto& m = moves.front();
      g.Swap(m.from, m.to.x > m.from.x ? Side::Right : Side::Top);
      out.push_back({g.BoardText(), PiecesText(), g.score(), g.movesLeft()});
    }
    return out;
  }
};

TEST_P(BlockLevelResumeTest, ResumingAfterThreeMovesEndsOnTheSameBoardAndScore) {
  const int level = GetParam();
  const uint64_t seed = 11;
  AddShippedLevel(level);

  // Six moves, or fewer when the level is won sooner; the save is resumed after the third (or
  // one move before the end).
  auto& a = MakeGame(seed);
  a.Start(*a.FindLevel("1", nullptr));
  auto uninterrupted = Play(a, 6);
  const int total = static_cast<int>(uninterrupted.size());
  ASSERT_GE(total, 2) << "the level ends before a second move";
  const int k = std::min(3, total - 1);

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
  EXPECT_EQ(PiecesText(), uninterrupted[k - 1].pieces);
  EXPECT_EQ(c.score(), uninterrupted[k - 1].score);
  auto rest = Play(c, total - k);
  ASSERT_EQ(rest.size(), static_cast<size_t>(total - k));
  for (int i = 0; i < total - k; ++i) {
    SCOPED_TRACE("move " + std::to_string(k + i + 1));
    EXPECT_EQ(rest[i].board, uninterrupted[k + i].board);
    EXPECT_EQ(rest[i].pieces, uninterrupted[k + i].pieces);
    EXPECT_EQ(rest[i].score, uninterrupted[k + i].score);
    EXPECT_EQ(rest[i].moves, uninterrupted[k + i].moves);
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, BlockLevelResumeTest, ::testing::Range(19, 39),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

}  // namespace
}  // namespace chipfall::test
