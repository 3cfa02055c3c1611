// A small live board under the swap rule, drawn as rows of colour letters, for board and rule
// tests that need no whole game.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "board/field_assistant.h"
#include "board/hit_context.h"
#include "board/piece_capabilities.h"
#include "board/session_info.h"
#include "board/slot.h"
#include "board/slot_content.h"
#include "board/slot_generator.h"
#include "pieces/board_fixture.h"
#include "pieces/chips/cross_bomb.h"
#include "pieces/chips/simple_bomb.h"
#include "pieces/chips/simple_chip.h"
#include "rules/match_three_swap_rule.h"

namespace chipfall::test {

/// A block for tests: shields its slot; coloured when `blockColor` is set.
class TestBlock : public IBlock, public IDestroyable {
  CHIPFALL_LIVE_CLASS(TestBlock)
 public:
  int reward = 5;
  Routine Destroying() override { co_return; }
  int destroyReward() const override { return reward; }
};

/// A coloured block (a coloured crate): it takes part in the slot's colour.
class ColoredTestBlock : public TestBlock, public IColored {
  CHIPFALL_LIVE_CLASS(ColoredTestBlock)
 public:
  ItemColor c = ItemColor::Red;
  ItemColor color() const override { return c; }
  void SetColor(ItemColor v) override { c = v; }
};

/// A modifier worth a fixed number of points per hit.
class ScoringModifier : public ISlotModifier {
  CHIPFALL_LIVE_CLASS(ScoringModifier)
 public:
  int points = 2;
  int hits = 0;
  int Hit(const HitContextPtr&) override {
    ++hits;
    return points;
  }
};

class SwapBoardTest : public PieceBoardTest {
 protected:
  void SetUp() override {
    PieceBoardTest::SetUp();
    field_ = std::make_unique<FieldAssistant>();
    Content::main->AddTemplate("SwapRule", std::make_unique<MatchThreeSwapRule>(), "Rules");
    AddTemplate<SimpleChip>("SimpleChip");
    AddTemplate<SimpleBomb>("SquareBomb");
    AddTemplate<CrossBomb>("LineBombH", [](CrossBomb& b) { b.right = b.left = true; });
    AddTemplate<CrossBomb>("LineBombV", [](CrossBomb& b) { b.top = b.bottom = true; });
    Content::main->AddTemplate("TestBlock", std::make_unique<TestBlock>(), "Blocks");
    Content::main->AddTemplate("ColoredTestBlock", std::make_unique<ColoredTestBlock>(), "Blocks");
    Content::main->AddTemplate("ScoringModifier", std::make_unique<ScoringModifier>(), "Modifiers");
    MatchThreeSwapRule::lastSwaped.clear();
    // The generator tables point at templates; each test has its own registry.
    SlotGenerator::tables() = SlotGenerator::Tables{};
  }
  void TearDown() override {
    MatchThreeSwapRule::lastSwaped.clear();
    SlotGenerator::tables() = SlotGenerator::Tables{};
    PieceBoardTest::TearDown();
    field_.reset();
  }

  /// Rows top first: 'r' 'g' 'b' 'y' 'p' 'o' a simple chip of that real colour, '.' an empty
  /// slot, '#' a hole. Every slot also holds a hit probe (see PieceBoardTest).
  void Board(const std::vector<std::string>& rows) {
    LetterBoard(rows, [this](int2 p, char letter) {
      if (auto color = LetterColor(letter)) Chip(p, *color);
    });
  }

  SimpleChip* Chip(int2 p, ItemColor color) { return Place<SimpleChip>("SimpleChip", p, color); }

  /// The board as letters again (top row first), for comparisons.
  static std::vector<std::string> Letters() {
    int2 lo{1000, 1000}, hi{-1000, -1000};
    for (Slot* s : Slot::all()) {
      lo = {std::min(lo.x, s->x()), std::min(lo.y, s->y())};
      hi = {std::max(hi.x, s->x()), std::max(hi.y, s->y())};
    }
    std::vector<std::string> out;
    for (int y = hi.y; y >= lo.y; --y) {
      std::string row;
      for (int x = lo.x; x <= hi.x; ++x) {
        Slot* s = Slot::HasSlot(x, y);
        if (!s) {
          row += '#';
          continue;
        }
        IChip* c = s->chip();
        if (!c) {
          row += '.';
          continue;
        }
        ItemColor col = c->colorOr();
        row += ItemColorUtils::IsPhysicalColor(col) ? "rgbypo"[static_cast<int>(col)] : '?';
      }
      out.push_back(row);
    }
    return out;
  }

  static SessionInfo& session() { return *SessionInfo::current; }
  static MatchThreeSwapRule* rule() {
    return dynamic_cast<MatchThreeSwapRule*>(SessionInfo::current->rule.get());
  }
  /// The session plays in `mode` (chips move, swaps are accepted in Wait).
  static void Play(PlayingMode mode) {
    session().SetPlaying(true);
    rule()->ForceMode(mode);
  }
  static Slot* At(int2 p) { return Slot::HasSlot(p); }

 private:
  std::unique_ptr<FieldAssistant> field_;
};

}  // namespace chipfall::test
