// Games played on, saved and resumed in the middle, compared move by move with the game that
// was never interrupted.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/piece_capabilities.h"
#include "board/slot.h"
#include "common/game_fixture.h"
#include "framework/cached_cast.h"
#include "platform/sqlite_settings_store.h"
#include "rules/chain_rule.h"
#include "rules/match_three_swap_rule.h"

namespace chipfall::test {

/// Every piece of every slot with its layers, modifiers included, in board order.
inline std::string PiecesText() {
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

/// Where a game stands after a move.
struct Position {
  std::string board;
  std::string pieces;
  int score = 0;
  int moves = 0;
};

/// Which of the board's own moves each turn plays.
enum class MovePick {
  First,     // the first the move search finds
  Strongest  // the one of most potential (mixes first)
};

class ResumeTest : public GameTest {
 protected:
  /// Plays up to `count` moves (fewer when the level ends or no move is left); the position
  /// after each.
  static std::vector<Position> Play(HeadlessGame& g, int count, MovePick pick = MovePick::First) {
    std::vector<Position> out;
    for (int i = 0; i < count && !g.ended(); ++i) {
      if (!g.RunUntilWaiting() || g.ended()) break;
      if (auto* chain = CachedCast<MatchChainRule>(g.rule())) {
        // Chain levels: the first chain of the search, or the one of most value.
        auto chains = chain->FindMoves();
        if (chains.empty()) break;
        auto c = chains.begin();
        if (pick == MovePick::Strongest)
          c = std::max_element(chains.begin(), chains.end(),
                               [](auto& a, auto& b) { return a.potencial < b.potencial; });
        g.Play(ChainAction{c->slots});
        out.push_back({g.BoardText(), PiecesText(), g.score(), g.movesLeft()});
        continue;
      }
      auto moves = g.swapRule()->FindMoves();
      if (moves.empty()) break;
      auto m = moves.begin();
      if (pick == MovePick::Strongest)
        m = std::max_element(moves.begin(), moves.end(),
                             [](auto& a, auto& b) { return a.potencial < b.potencial; });
      g.Swap(m->from, m->to.x > m->from.x ? Side::Right : Side::Top);
      out.push_back({g.BoardText(), PiecesText(), g.score(), g.movesLeft()});
    }
    return out;
  }

  /// Shipped level `number`, as catalogue level 1, played with `seed` for up to `moves` moves
  /// (fewer when it is won sooner), then saved after move `after` (or the move before the last)
  /// and resumed: the resumed game plays on move for move as the uninterrupted one.
  void ExpectShippedLevelResumes(int number, uint64_t seed, int moves, int after,
                                 MovePick pick = MovePick::First) {
    AddShippedLevel(number);
    auto& a = MakeGame(seed);
    a.Start(*a.FindLevel("1", nullptr));
    auto uninterrupted = Play(a, moves, pick);
    const int total = static_cast<int>(uninterrupted.size());
    ASSERT_GE(total, 2) << "the level ends before a second move";
    ExpectResumeAfter(seed, std::min(after, total - 1), uninterrupted, pick);
  }

  /// Plays `count` moves on a game, the first of them move `from` (0 for the first) of the
  /// play being checked; the position after each.
  using PlayOn = std::function<std::vector<Position>(HeadlessGame& g, int from, int count)>;

  /// Level 1 played with `seed` and saving on for `k` moves, then resumed by a new game on the
  /// same store: it comes back on the position after move `k` of `uninterrupted` and plays the
  /// rest of it move for move. The moves are the board's own, chosen by `pick`.
  void ExpectResumeAfter(uint64_t seed, int k, const std::vector<Position>& uninterrupted,
                         MovePick pick = MovePick::First) {
    ExpectResumeAfter(seed, k, uninterrupted,
                      [pick](HeadlessGame& g, int, int count) { return Play(g, count, pick); });
  }

  /// The same with the moves that `play` makes (a recorded play, for instance). The resumed
  /// game is game() afterwards.
  void ExpectResumeAfter(uint64_t seed, int k, const std::vector<Position>& uninterrupted,
                         const PlayOn& play) {
    const int total = static_cast<int>(uninterrupted.size());
    ASSERT_GT(k, 0);
    ASSERT_LT(k, total);
    auto file = root() / "settings.db";
    {
      auto& b = MakeGame(seed, std::make_unique<SqliteSettingsStore>(file), true);
      b.Start(*b.FindLevel("1", nullptr));
      auto firstPart = play(b, 0, k);
      ASSERT_EQ(firstPart.size(), static_cast<size_t>(k));
      ASSERT_EQ(firstPart.back().board, uninterrupted[k - 1].board);
    }
    auto& c = MakeGame(seed, std::make_unique<SqliteSettingsStore>(file), true);
    c.world().StartLoading();
    ASSERT_TRUE(c.RunUntilWaiting());
    ASSERT_TRUE(c.playing());
    EXPECT_EQ(c.BoardText(), uninterrupted[k - 1].board);
    EXPECT_EQ(PiecesText(), uninterrupted[k - 1].pieces);
    EXPECT_EQ(c.score(), uninterrupted[k - 1].score);
    auto rest = play(c, k, total - k);
    ASSERT_EQ(rest.size(), static_cast<size_t>(total - k));
    for (int i = 0; i < total - k; ++i) {
      SCOPED_TRACE("move " + std::to_string(k + i + 1));
      EXPECT_EQ(rest[i].board, uninterrupted[k + i].board);
      EXPECT_EQ(rest[i].pieces, uninterrupted[k + i].pieces);
      EXPECT_EQ(rest[i].score, uninterrupted[k + i].score);
      EXPECT_EQ(rest[i].moves, uninterrupted[k + i].moves);
    }
  }
};

}  // namespace chipfall::test
