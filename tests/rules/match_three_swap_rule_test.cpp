// The swap rule on small boards: match shapes, resolution and bombs, moves, hints, colour
// choice and the player's swap.
#include "rules/match_three_swap_rule.h"

#include <gmock/gmock.h>

#include <set>

#include "board/bomb_mix.h"
#include "board/hit_context.h"
#include "board/slot_content.h"
#include "common/swap_board.h"
#include "common/test_mix.h"
#include "framework/urandom.h"
#include "platform/platform_random.h"

namespace chipfall::test {
namespace {

using ::testing::ElementsAre;
using Solution = MatchThreeSwapRule::Solution;

// Fixture for the tests that drive the swap rule directly. They build a small board, optionally
// replace the bomb combinations, resolve the matches, then read the letters back. Rows are given
// top first while y counts from the bottom, so in {"gbg", "rrr"} the red row is y = 0.
class SwapRuleTest : public SwapBoardTest {
 protected:
  static std::vector<int2> Cells(const Solution& s) {
    std::vector<int2> out;
    for (ISlotContent* c : s.contents) out.push_back(c->slot->position);
    return out;
  }
  // Replaces the whole list instead of adding to it, so a test gets bombs from the rows it names
  // and from no others.
  static void Combos(std::initializer_list<MatchThreeSwapRule::Combination> rows) {
    rule()->combinations = rows;
  }
  static MatchThreeSwapRule::Combination Row(const char* bomb,
                                             MatchThreeSwapRule::Combination::Type t,
                                             int minCount) {
    MatchThreeSwapRule::Combination r;
    r.bomb = TemplateRef(bomb);
    r.type = t;
    r.minCount = minCount;
    return r;
  }
  /// Runs the resolution of every ready match to its end.
  void Resolve() {
    // The mode is set before the solutions are collected, and the routine then works on that one
    // snapshot of the board.
    Play(PlayingMode::Matching);
    Routine r = rule()->MatchSolutions(rule()->FindSolutions());
    rule()->StartRoutine(std::move(r));
    // The routine advances with the frames, so the board may only be inspected after this wait.
    Frames(30);
  }
  // Returns an empty string for an empty slot or a chip without a template, so a string comparison
  // reports a mismatch instead of reading through null. The slot itself must exist. The pointer
  // borrows the template's name and is not a copy.
  static const char* TemplateAt(int2 p) {
    IChip* c = At(p)->chip();
    return c && c->original ? c->original->name.c_str() : "";
  }
};

// ---- match shapes

struct ShapeCase {
  const char* name;
  std::vector<std::string> rows;
  int2 centre;
  // Number of distinct chips expected: a chip shared by two runs counts once.
  int count;
  // The flags are independent of each other: an L sets the first two, and a line with a square
  // beside it sets the first and the last.
  bool horizontal, vertical, square;
};

class MatchShapeTest : public SwapRuleTest, public ::testing::WithParamInterface<ShapeCase> {};

// Analyses one slot as the centre of a match and checks the size, the shape flags and the list of
// chips. In these boards each chip adds one to the potential, so it equals the count.
TEST_P(MatchShapeTest, AnalysisAtTheCentre) {
  const ShapeCase& c = GetParam();
  Board(c.rows);
  Solution s;
  ASSERT_TRUE(rule()->MatchAnaliz(At(c.centre), s));
  EXPECT_EQ(s.count, c.count);
  EXPECT_EQ(s.potential, c.count);
  EXPECT_EQ(s.horizontal, c.horizontal);
  EXPECT_EQ(s.vertical, c.vertical);
  EXPECT_EQ(s.square, c.square);
  // The centre comes first in the contents. The order matters because a bomb without a swapped
  // chip is placed by its index in this list.
  EXPECT_EQ(s.contents.front()->slot->position, c.centre);
  // A set drops repeats, so equal sizes prove that a chip lying in both runs was entered once. For
  // the L that means 3 + 3 - 1 = 5.
  std::set<ISlotContent*> unique(s.contents.begin(), s.contents.end());
  EXPECT_EQ(unique.size(), s.contents.size());
}

// The same line is analysed from its end and from its middle, since a run has to be followed in
// both directions. The last case has three chips in the row plus the two above them that complete
// the square, which makes 5.
INSTANTIATE_TEST_SUITE_P(
    Shapes, MatchShapeTest,
    ::testing::Values(ShapeCase{"LineOfThree", {"gbg", "rrr"}, {0, 0}, 3, true, false, false},
                      ShapeCase{"LineFromItsMiddle", {"gbg", "rrr"}, {1, 0}, 3, true, false, false},
                      ShapeCase{"Column", {"r", "r", "r", "g"}, {0, 1}, 3, false, true, false},
                      ShapeCase{"LCorner", {"r..", "r..", "rrr"}, {0, 0}, 5, true, true, false},
                      ShapeCase{"T", {"rrr", ".r.", ".r."}, {1, 2}, 5, true, true, false},
                      ShapeCase{"Plus", {".r.", "rrr", ".r."}, {1, 1}, 5, true, true, false},
                      ShapeCase{"Square", {"rr", "rr"}, {0, 0}, 4, false, false, true},
                      // The square shares (1, 0) with the line; it is counted once.
                      ShapeCase{"SquareBesideALine", {"rr.", "rrr"}, {0, 0}, 5, true, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SwapRuleTest, RunsStopAtHolesEmptySlotsAndOtherColours) {
  // Each red pair is cut off at two chips: the first by the hole at x = 2, the second by the hole
  // and the empty slot at x = 5, the third by that slot and the board's edge. The alternating row
  // below rules out columns and squares.
  Board({"rr#rr.rr", "gbgbgbgb"});
  for (int x : {0, 3, 6}) {
    Solution s;
    EXPECT_FALSE(rule()->MatchAnaliz(At({x, 1}), s)) << x;
  }
}

TEST_F(SwapRuleTest, SquaresOffMakeA2x2BlockNoMatch) {
  Board({"rr", "rr"});
  // A 2x2 block has no run of three, so with squares off nothing is left to match. The full search
  // and the quick yes-or-no query must both follow the switch.
  rule()->squares = false;
  EXPECT_TRUE(rule()->FindSolutions().empty());
  EXPECT_FALSE(rule()->IsThereAnySolutions());
  rule()->squares = true;
  // Each of the four chips is the centre of its own solution, so the block is found four times.
  EXPECT_EQ(rule()->FindSolutions().size(), 4u);
  EXPECT_TRUE(rule()->IsThereAnySolutions());
}

TEST_F(SwapRuleTest, ALineYieldsOneSolutionPerChipAndIsResolvedOnce) {
  Board({"gbg", "rrr"});
  // The three solutions describe the same three chips. Resolving must reduce them to one, or the
  // hits and the score would be counted three times.
  EXPECT_EQ(rule()->FindSolutions().size(), 3u);
  int announced = 0;
  Project::onHitSolution.Add([&](const HitContextPtr& c) {
    ++announced;
    EXPECT_EQ(c->group.size(), 3u);
  });
  Resolve();
  EXPECT_EQ(announced, 1);
  EXPECT_EQ(rule()->matchTrick, 1);
  EXPECT_EQ(rule()->matchDate, 1);
  EXPECT_THAT(Letters(), ElementsAre("gbg", "..."));
  // One point for each chip, taken once: 3, not 9.
  EXPECT_EQ(session().score, 3);
}

TEST_F(SwapRuleTest, ARowAndAColumnThroughOneChipResolveAsOneMatch) {
  // A row of four and a column of three share (3, 0): the crossing's solution holds both.
  Board({"...r", "...r", "rrrr"});
  int announced = 0;
  Project::onHitSolution.Add([&](const HitContextPtr& c) {
    ++announced;
    // 4 + 3 - 1 = 6. The outer chips see only their own run of four or three, so a group of six
    // shows that the crossing's larger solution was the one used.
    EXPECT_EQ(c->group.size(), 6u);
  });
  Resolve();
  EXPECT_EQ(announced, 1);
  EXPECT_THAT(Letters(), ElementsAre("....", "....", "...."));
  EXPECT_EQ(rule()->matchTrick, 1);
}

// ---- bombs

TEST_F(SwapRuleTest, ALineOfFourPutsItsBombOnTheSwappedChip) {
  Board({"gbgb", "rrrr"});
  Combos({Row("LineBombV", MatchThreeSwapRule::Combination::Type::Horizontal, 4)});
  // Only (1, 0) of the two swapped slots lies in the red row, so it decides where the bomb goes.
  // The slot above takes no part in the match.
  MatchThreeSwapRule::lastSwaped = {At({1, 1}), At({1, 0})};
  Resolve();
  EXPECT_STREQ(TemplateAt({1, 0}), "LineBombV");
  // The bomb takes over the colour of the match, so it can be matched again as a red piece.
  EXPECT_EQ(At({1, 0})->chip()->colorOr(), ItemColor::Red);
  EXPECT_THAT(Letters(), ElementsAre("gbgb", ".r.."));
  // The bomb slot leaves the last swap.
  EXPECT_THAT(MatchThreeSwapRule::lastSwaped, ElementsAre(At({1, 1})));
}

TEST_F(SwapRuleTest, WithoutASwappedChipTheBombGoesToTheMiddle) {
  Board({"gbgb", "rrrr"});
  Combos({Row("LineBombV", MatchThreeSwapRule::Combination::Type::Horizontal, 4)});
  Resolve();
  // The first solution is centred on (0, 0): contents (0,0) (1,0) (2,0) (3,0), middle index 2.
  EXPECT_STREQ(TemplateAt({2, 0}), "LineBombV");
}

TEST_F(SwapRuleTest, AnLOfFiveGetsItsCrossBombOnTheCorner) {
  Board({"r..", "r..", "rrr"});
  // The L's row is only three long and fails the first entry's minimum of four. Its five chips (3
  // + 3 - 1) satisfy the cross entry, and the corner is the one chip in both runs.
  Combos({Row("LineBombV", MatchThreeSwapRule::Combination::Type::Horizontal, 4),
          Row("SquareBomb", MatchThreeSwapRule::Combination::Type::Cross, 5)});
  Resolve();
  EXPECT_STREQ(TemplateAt({0, 0}), "SquareBomb");
  EXPECT_THAT(Letters(), ElementsAre("...", "...", "r.."));
}

TEST_F(SwapRuleTest, ARowOfThreeGetsNoBombUnlessARowAllowsThree) {
  Board({"gbg", "rrr"});
  // The type accepts any shape, so the count alone decides: three chips are below the minimum of
  // four.
  Combos({Row("LineBombV", MatchThreeSwapRule::Combination::Type::Any, 4)});
  Resolve();
  EXPECT_THAT(Letters(), ElementsAre("gbg", "..."));
}

TEST_F(SwapRuleTest, AMatchOfOnlyBombsMakesNoNewBomb) {
  Board({"gbgb", "...."});
  for (int x = 0; x < 4; ++x) Place<SimpleBomb>("SquareBomb", {x, 0}, ItemColor::Red);
  // Four chips would meet the minimum of three, so the length is not what prevents a bomb here;
  // the match holding nothing but bombs is.
  Combos({Row("LineBombV", MatchThreeSwapRule::Combination::Type::Any, 3)});
  Resolve();
  for (ILiveContent* c : ILiveContent::all()) {
    if (auto* p = dynamic_cast<ISlotContent*>(c)) {
      // A bomb made by a match carries that match's date, so -1 on every remaining piece means
      // that none was created.
      EXPECT_EQ(p->birthDate, -1) << p->name;
    }
  }
  // The starting bombs are SimpleBomb and a LineBombV would be a CrossBomb, so a new one would
  // show up in this list.
  EXPECT_EQ(ILiveContent::GetAll<CrossBomb>().size(), 0u);
}

TEST_F(SwapRuleTest, ABombMadeByAMatchSurvivesTheBlastsOfThatMatch) {
  // The row holds a horizontal line bomb: its ray sweeps the row while the new bomb stands there.
  Board({"gbgbg", "rrrr."});
  Place<CrossBomb>("LineBombH", {4, 0}, ItemColor::Red);
  // With the bomb at (4, 0) the red row is five long, which meets the minimum of four.
  Combos({Row("LineBombV", MatchThreeSwapRule::Combination::Type::Horizontal, 4)});
  MatchThreeSwapRule::lastSwaped = {At({1, 0})};
  Resolve();
  // Gives the old bomb's blast time to pass over (1, 0). Checking earlier could pass before the
  // new bomb had been at risk.
  Frames(60);
  ASSERT_STREQ(TemplateAt({1, 0}), "LineBombV");
  EXPECT_FALSE(At({1, 0})->chip()->destroying());
  // The bomb is stamped with the date of the match that made it, which sets it apart from pieces
  // that stood there before.
  EXPECT_EQ(At({1, 0})->chip()->birthDate, rule()->matchDate);
  EXPECT_THAT(Letters(), ElementsAre("gbgbg", ".r..."));
}

// ---- moves

TEST_F(SwapRuleTest, EqualNeighboursAreNeverAMove) {
  Board({"gygb", "rrbr"});
  for (auto& m : rule()->FindMoves()) {
    EXPECT_NE(At(m.from)->chip()->colorOr(), At(m.to)->chip()->colorOr())
        << m.from.ToString() << "-" << m.to.ToString();
  }
  // Exchanging (2, 0) and (3, 0) turns "rrbr" into "rrrb". A size of one also shows that the pair
  // is not reported again from its other end.
  ASSERT_EQ(rule()->FindMoves().size(), 1u);
  EXPECT_EQ(rule()->FindMoves()[0].from, (int2{2, 0}));
}

TEST_F(SwapRuleTest, AMixPairIsAMoveWorthAThousand) {
  Board({"gb", ".."});
  Place<CrossBomb>("LineBombH", {0, 0}, ItemColor::Red);
  Place<CrossBomb>("LineBombV", {1, 0}, ItemColor::Blue);
  // The bombs differ in colour and nothing lines up, so without a mix entry the pair is worth
  // nothing.
  EXPECT_TRUE(rule()->FindMoves().empty());
  BombMix mix;
  // The entry names the vertical bomb first while the board has the horizontal one on the left, so
  // the lookup has to accept either order.
  mix.firstBomb = TemplateRef("LineBombV");
  mix.secondBomb = TemplateRef("LineBombH");
  rule()->bombMixes.push_back(mix);
  auto moves = rule()->FindMoves();
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(moves[0].potencial, 1000);
  // The move's solution holds the two bombs themselves, as no line is formed.
  EXPECT_EQ(moves[0].solution.contents.size(), 2u);
  EXPECT_TRUE(rule()->IsThereAnyMoves());
  // A piece made outside the registry is known by its name only, and still mixes.
  At({1, 0})->chip()->original = nullptr;
  moves = rule()->FindMoves(false);
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(moves[0].potencial, 1000);
  EXPECT_TRUE(rule()->IsThereAnyMoves());
}

TEST_F(SwapRuleTest, AMoveAddsBothSidesAndKeepsTheLargerSolutionOrTheOneAtNOnATie) {
  {
    // Exchanging x = 2 and x = 3 gives "rrrggg", so both slots match: 3 + 3 = 6. The solutions are
    // equally large, and the one at the second slot, x = 3, is kept.
    Board({"rrgrgg"});
    auto moves = rule()->FindMoves();
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].potencial, 6);
    EXPECT_EQ(moves[0].solution.x, 3);
  }
  // Rebuilds the fixture so that the second board starts without anything left from the first.
  TearDown();
  SetUp();
  {
    // Exchanging x = 3 and x = 4 gives "rrrrggg": four reds at the first slot and three greens at
    // the second, 7 in all. This time the larger solution is at the first slot. The board starts
    // with a ready match, so the move is looked up by its origin.
    Board({"rrrgrgg"});
    auto moves = rule()->FindMoves();
    auto it = std::find_if(moves.begin(), moves.end(), [](auto& m) {
      return m.from == int2{3, 0};
    });
    ASSERT_NE(it, moves.end());
    EXPECT_EQ(it->potencial, 7);
    EXPECT_EQ(it->solution.x, 3);
  }
}

// The move search takes a shortcut for the match size; on many boards it must agree with the
// full analysis of both slots after a real exchange, and miss no move. Some boards hold a
// Universal chip (the search then compares colours the long way) and some a pair of bombs
// that mix, which is a move whatever their colours.
TEST_F(SwapRuleTest, MoveSearchAgreesWithTheFullAnalysisOnRandomBoards) {
  // The fixed seed makes every run use the same boards, so the round number in a failure message
  // is enough to reproduce it.
  URandom random(11);
  for (int round = 0; round < 90; ++round) {
    SCOPED_TRACE(round);
    std::vector<std::string> rows(5, std::string(5, 'r'));
    for (auto& row : rows)
      for (auto& ch : row) ch = "rgbr."[random.Range(0, 3)];
    Board(rows);
    // The rounds alternate by remainder: 0 leaves the board plain, 1 adds the Universal chip and 2
    // adds the mix pair, 30 rounds of each.
    if (round % 3 == 1) {
      if (Slot* s = At({random.Range(0, 4), random.Range(0, 4)}); s && s->chip())
        s->chip()->colored()->SetColor(ItemColor::Universal);
    }
    std::set<std::pair<int2, int2>> mixes;
    if (round % 3 == 2) {
      // Neither coordinate exceeds 3, so the neighbour one step right or up stays inside the 5x5
      // board.
      int2 a{random.Range(0, 3), random.Range(0, 3)};
      int2 b = a + (random.Range(0, 1) ? Side::Right : Side::Top);
      // The old chips have to leave both slots before the bombs are placed there.
      for (int2 p : {a, b})
        if (IChip* c = At(p)->chip()) c->Kill();
      Place<CrossBomb>("LineBombH", a, ItemColor::Red);
      Place<CrossBomb>("LineBombV", b, ItemColor::Green);
      BombMix mix;
      mix.firstBomb = TemplateRef("LineBombV");
      mix.secondBomb = TemplateRef("LineBombH");
      rule()->bombMixes = {mix};
      mixes = {{a, b}, {b, a}};
    }
    auto moves = rule()->FindMoves();
    std::map<std::pair<int2, int2>, MatchThreeSwapRule::Move> byPair;
    for (auto& m : moves) byPair[{m.from, m.to}] = m;
    // Looking only right and up visits each neighbouring pair once, in the same from-to order as
    // the moves.
    for (Side dir : {Side::Right, Side::Top}) {
      for (Slot* s : Slot::allActive()) {
        Slot* n = (*s)[dir];
        if (!n || !s->chip() || !n->chip()) continue;
        MatchThreeSwapRule::Move probe;
        probe.from = s->position;
        probe.to = n->position;
        int expected = 0;
        // The mix is tested before the colours because its value of 1000 replaces any match value
        // and does not depend on them.
        if (mixes.count({s->position, n->position})) {
          expected = 1000;
        } else if (s->chip()->colorOr() != n->chip()->colorOr()) {
          // Really exchanges the two chips, so the full analysis sees the board as it would be
          // after the swap.
          rule()->AnalizSwap(probe);
          Solution a, b;
          expected = (rule()->MatchAnaliz(s, a) ? a.potential : 0) +
                     (rule()->MatchAnaliz(n, b) ? b.potential : 0);
          // A second call with the same pair undoes the exchange. Without it the following pairs
          // would be judged on an altered board.
          rule()->AnalizSwap(probe);
        }
        auto it = byPair.find({s->position, n->position});
        // A pair absent from the result counts as 0, so this catches a missed move, an invented
        // one and a wrong value alike.
        EXPECT_EQ(it == byPair.end() ? 0 : it->second.potencial, expected)
            << s->position.ToString() << " " << n->position.ToString();
      }
    }
    EXPECT_EQ(rule()->IsThereAnyMoves(), !moves.empty());
    EXPECT_EQ(rule()->IsThereAnySolutions(), !rule()->FindSolutions().empty());
    // The bots' search without solutions finds the same swaps with the same values.
    auto bare = rule()->FindMoves(false);
    ASSERT_EQ(bare.size(), moves.size());
    // The lists are compared by index, so both searches must also return their moves in the same
    // order.
    for (size_t i = 0; i < bare.size(); ++i) {
      EXPECT_EQ(bare[i].from, moves[i].from);
      EXPECT_EQ(bare[i].to, moves[i].to);
      EXPECT_EQ(bare[i].potencial, moves[i].potencial);
      EXPECT_TRUE(bare[i].solution.contents.empty());
    }
    TearDown();
    SetUp();
  }
}

// ---- colour generation

TEST_F(SwapRuleTest, ColourGenerationCases) {
  // The neighbours are passed in as a map, so a single chip is board enough for these calls.
  Board({"r"});
  using G = LevelRule::GenerationType;
  const std::vector<ItemColor> four{ItemColor::Red, ItemColor::Green, ItemColor::Blue,
                                    ItemColor::Yellow};
  std::map<Side, ItemColor> around{{Side::Right, ItemColor::Red},
                                   {Side::Top, ItemColor::Green},
                                   {Side::Left, ItemColor::Blue},
                                   {Side::Bottom, ItemColor::Yellow}};
  // Each of the four colours already stands on one side, so both types exclude them all and return
  // an empty list.
  EXPECT_TRUE(rule()->ColorGeneration(four, around, G::AllUnkonwn).empty());
  EXPECT_TRUE(rule()->ColorGeneration(four, around, G::EvenFinal).empty());
  // Diagonals do not count.
  EXPECT_EQ(rule()->ColorGeneration(four, {{Side::TopLeft, ItemColor::Red}}, G::AllUnkonwn), four);

  const std::vector<ItemColor> rb{ItemColor::Red, ItemColor::Blue};
  // Red on both opposite sides means a red chip between them would complete three, which leaves
  // blue as the only choice.
  std::map<Side, ItemColor> sides{{Side::Left, ItemColor::Red}, {Side::Right, ItemColor::Red}};
  std::set<ItemColor> seenFree;
  for (int i = 0; i < 50; ++i) {
    EXPECT_THAT(rule()->ColorGeneration(rb, sides, G::EvenSlots), ElementsAre(ItemColor::Blue));
    EXPECT_THAT(rule()->ColorGeneration(rb, sides, G::OddSlots), ElementsAre(ItemColor::Blue));
    // Even with nothing excluded this type returns a single colour, not the list of candidates.
    // The colour varies between calls, so the loop collects what it sees and expects both.
    auto free = rule()->ColorGeneration(rb, {}, G::EvenSlots);
    ASSERT_EQ(free.size(), 1u);
    seenFree.insert(free[0]);
  }
  EXPECT_EQ(seenFree, (std::set<ItemColor>{ItemColor::Red, ItemColor::Blue}));
  // Only one side red: red is not in the middle of three, so it stays possible.
  std::set<ItemColor> seenOne;
  for (int i = 0; i < 50; ++i)
    seenOne.insert(rule()->ColorGeneration(rb, {{Side::Left, ItemColor::Red}}, G::EvenSlots)[0]);
  EXPECT_EQ(seenOne.size(), 2u);
}

// ---- hints

class HintTest : public SwapRuleTest {
 protected:
  // Sets up a board with exactly one move, so the hint can only point at one match.
  void SetUp() override {
    SwapRuleTest::SetUp();
    Board({"gygb", "rrbr"});
    rule()->hint_delay = 1;
    Play(PlayingMode::Wait);
  }
  static int Flashing() {
    int n = 0;
    for (IChip* c : IChip::allChips()) n += c->flashing();
    return n;
  }
  // Sets the mode and runs its session routine to the end without advancing a frame, so the frames
  // counted by the tests start from the entry into the wait. The loop relies on the routine
  // finishing without needing game time.
  static void EnterWait() {
    rule()->ForceMode(PlayingMode::Wait);
    Routine r = rule()->SessionModes(PlayingMode::Wait);
    while (r.Resume()) {
    }
  }
};

TEST_F(HintTest, AppearsAfterTheDelayOfAnUnbrokenWait) {
  EnterWait();
  // With a delay of 1, 55 frames are still too few, while the 65 reached below are enough.
  Frames(55);
  EXPECT_EQ(Flashing(), 0);
  Frames(10);
  // The hinted match: the three red chips of the bottom row after the swap.
  EXPECT_EQ(Flashing(), 3);
  Project::onSwapSuccess.Raise();
  EXPECT_EQ(Flashing(), 0);
}

TEST_F(HintTest, AModeChangeCancelsIt) {
  EnterWait();
  Frames(30);
  rule()->ForceMode(PlayingMode::Matching);
  Frames(2);
  // Only the mode returns; the session routine is not run again. The waits add up to 30 + 60
  // frames, more than the delay, so a hint here would mean that the broken wait was still being
  // counted.
  rule()->ForceMode(PlayingMode::Wait);
  Frames(60);
  EXPECT_EQ(Flashing(), 0);
}

TEST_F(HintTest, NoHintWhenTheSessionDisablesThem) {
  session().settings.showHints = false;
  EnterWait();
  // Well beyond the 65 frames after which an enabled hint is already visible.
  Frames(90);
  EXPECT_EQ(Flashing(), 0);
}

// ---- the player's swap

class PlayerSwapTest : public SwapRuleTest {
 protected:
  void SetUp() override {
    SwapRuleTest::SetUp();
    // Swapping (2, 0) right makes the bottom row red and is the only move; up makes nothing.
    Board({"gygb", "rrbr"});
    session().design().movesCount = 5;
    Play(PlayingMode::Wait);
  }
  static float2 Centre(int2 p) {
    float3 c = FieldAssistant::SlotCenter(p);
    return {c.x, c.y};
  }
  // A point at the given distance from the slot's centre, with 0 degrees to the right and 90 up. A
  // drag of 0.45 cells becomes 0.315 units on the board.
  static float2 Towards(int2 p, float angleDegrees, float cells) {
    float a = angleDegrees * 3.14159265f / 180.0f;
    return Centre(p) + float2(std::cos(a), std::sin(a)) * (cells * 0.7f);
  }
  // The limit of 120 frames keeps a swap that never ends from hanging the test. The swap may
  // therefore still be running on return, and the caller's checks have to notice it.
  void Finish() {
    for (int i = 0; i < 120 && rule()->swaping; ++i) Frames(1);
  }
};

TEST_F(PlayerSwapTest, AShortDragWaitsAndTheSamePressSwapsOnceItGrows) {
  // The first call begins the press and the later ones continue it. The drag is measured from this
  // point: 0.45 cells is too short, 0.55 is enough.
  rule()->Control(true, true, false, Centre({2, 0}));
  rule()->Control(false, true, false, Towards({2, 0}, 0, 0.45f));
  Frames(1);
  EXPECT_FALSE(rule()->swaping);
  rule()->Control(false, true, false, Towards({2, 0}, 0, 0.55f));
  Frames(1);
  EXPECT_TRUE(rule()->swaping);
  Finish();
  EXPECT_EQ(session().GetMovesCount(), 4);
  EXPECT_EQ(rule()->mode, PlayingMode::Matching);
  EXPECT_THAT(Letters(), ElementsAre("gygb", "rrrb"));
  EXPECT_THAT(MatchThreeSwapRule::lastSwaped, ElementsAre(At({2, 0}), At({3, 0})));
  // The press is used up: dragging further asks for nothing more.
  rule()->ForceMode(PlayingMode::Wait);
  // The mode was set back to Wait first, so it cannot be what refuses the longer drag; only the
  // spent press can.
  rule()->Control(false, true, false, Towards({2, 0}, 0, 0.9f));
  Frames(1);
  EXPECT_FALSE(rule()->swaping);
}

TEST_F(PlayerSwapTest, ADragAtThirtyDegreesGoesRight) {
  rule()->Control(true, true, false, Centre({2, 0}));
  // Thirty degrees is closer to right than to up, so the swap takes the horizontal neighbour.
  rule()->Control(false, true, false, Towards({2, 0}, 30, 0.6f));
  Finish();
  EXPECT_THAT(Letters(), ElementsAre("gygb", "rrrb"));
}

TEST_F(PlayerSwapTest, ARefusedSwapPutsTheChipsBackAndKeepsTheLastSwap) {
  // Two slots outside the coming swap, so any overwriting by the refused attempt would show.
  MatchThreeSwapRule::lastSwaped = {At({0, 0}), At({1, 0})};
  rule()->Control(true, true, false, Centre({2, 0}));
  rule()->Control(false, true, false, Towards({2, 0}, 90, 0.6f));
  Frames(1);
  EXPECT_TRUE(rule()->swaping);
  Finish();
  Frames(30);
  EXPECT_THAT(Letters(), ElementsAre("gygb", "rrbr"));
  // The letters show only which slot owns the chip. The zero offset shows that it also came back
  // to the exact centre.
  EXPECT_EQ(At({2, 0})->chip()->localPosition.length(), 0.0f);
  EXPECT_THAT(MatchThreeSwapRule::lastSwaped, ElementsAre(At({0, 0}), At({1, 0})));
  EXPECT_EQ(session().GetMovesCount(), 5);
  EXPECT_EQ(rule()->mode, PlayingMode::Wait);
}

TEST_F(PlayerSwapTest, RefusedAtOnce) {
  struct Case {
    const char* name;
    std::function<void()> arrange;
  };
  for (const Case& c : {
           Case{"ABlockOnTop",
                [] {
                  Content::Emit<TestBlock>("TestBlock")->Setup(At({2, 0}));
                }},
           Case{"NoMovesLeft", [] { session().design().movesCount = 0; }},
           Case{"NotPlaying", [] { session().SetPlaying(false); }},
           Case{"NotInteractive",
                [] {
                  // Limits input to (0, 1), which leaves both slots of the attempted swap outside.
                  Slot::interactive = std::vector<int2>{{0, 1}};
                }},
           Case{"NotWaiting", [] { rule()->ForceMode(PlayingMode::Gravity); }},
       }) {
    SCOPED_TRACE(c.name);
    c.arrange();
    // Read after the arrangement, because one of the cases changes the number of moves itself.
    int moves = session().GetMovesCount();
    rule()->SwapByPlayer(At({2, 0}), Side::Right);
    Frames(2);
    EXPECT_FALSE(rule()->swaping);
    // A swap that started late, or a chip that drifted, would show up in this longer wait.
    Frames(30);
    EXPECT_THAT(Letters(), ElementsAre("gygb", "rrbr"));
    EXPECT_EQ(session().GetMovesCount(), moves);
    // The restriction is static, so it is lifted here to keep it from reaching the next case.
    Slot::interactive.reset();
    TearDown();
    SetUp();
  }
}

TEST_F(PlayerSwapTest, ASecondSwapDuringOneIsRefused) {
  int successes = 0;
  Project::onSwapSuccess.Add([&] { ++successes; });
  rule()->SwapByPlayer(At({2, 0}), Side::Right);
  // The first swap has to be running before the second is asked for, otherwise the test would not
  // exercise the refusal.
  Frames(2);
  ASSERT_TRUE(rule()->swaping);
  rule()->SwapByPlayer(At({0, 1}), Side::Right);
  Finish();
  Frames(5);
  EXPECT_EQ(successes, 1);
  EXPECT_EQ(session().GetMovesCount(), 4);
  EXPECT_THAT(Letters(), ElementsAre("gygb", "rrrb"));
}

// A chip or a slot of a running swap that goes ends the swap where it stands: no move is counted,
// and the next swap is accepted again.
TEST_F(PlayerSwapTest, APieceThatGoesMidSwapEndsItWithoutAMove) {
  struct Case {
    const char* name;
    Side side;  // Right makes a match; Top is refused and animated back
    // After 3 frames the chips are still being exchanged; after 17 a refused swap is on its way
    // back.
    int framesBefore;
    int2 goes;  // the start position of the chip that goes, or of the slot when `slotGoes`
    bool slotGoes;
  };
  for (const Case& c : {
           Case{"FirstChipWhileExchanging", Side::Right, 3, {2, 0}, false},
           Case{"SecondChipWhileExchanging", Side::Right, 3, {3, 0}, false},
           Case{"SlotWhileExchanging", Side::Right, 3, {3, 0}, true},
           Case{"FirstChipWhileGoingBack", Side::Top, 17, {2, 0}, false},
           Case{"SecondChipWhileGoingBack", Side::Top, 17, {2, 1}, false},
       }) {
    SCOPED_TRACE(c.name);
    int successes = 0;
    Project::onSwapSuccess.Add([&] { ++successes; });
    MatchThreeSwapRule::lastSwaped = {At({0, 0}), At({1, 0})};
    // Chip and slot are looked up before the swap begins, since the chips may have changed slots
    // by the time one of them is removed.
    IChip* chip = At(c.goes)->chip();
    Slot* slot = At(c.goes);
    rule()->SwapByPlayer(At({2, 0}), c.side);
    Frames(c.framesBefore);
    ASSERT_TRUE(rule()->swaping);
    if (c.slotGoes)
      slot->Destroy();
    else
      chip->Hide();
    Frames(2);
    EXPECT_FALSE(rule()->swaping);
    EXPECT_EQ(successes, 0);
    EXPECT_EQ(session().GetMovesCount(), 5);
    EXPECT_EQ(rule()->mode, PlayingMode::Wait);
    // The last swap is recorded only for a swap that completes, so the values set above must
    // survive.
    EXPECT_THAT(MatchThreeSwapRule::lastSwaped, ElementsAre(At({0, 0}), At({1, 0})));
    TearDown();
    SetUp();
  }
}

TEST_F(PlayerSwapTest, TwoBombsOfAMixPairBecomeTheMixAndTheSwapEndsWithIt) {
  // Discards the board made by the fixture, since this test needs the two right slots of the
  // bottom row free for its bombs.
  TearDown();
  SetUp();
  Board({"gygb", "rr.."});
  session().design().movesCount = 5;
  Place<CrossBomb>("LineBombV", {2, 0});
  Place<CrossBomb>("LineBombH", {3, 0});
  Content::main->AddTemplate("TestMix", std::make_unique<TestMix>(), "Mixes");
  BombMix mix;
  // The entry lists the bombs in the opposite order to the swap. The log below shows that the mix
  // still receives the dragged bomb first.
  mix.firstBomb = TemplateRef("LineBombH");
  mix.secondBomb = TemplateRef("LineBombV");
  mix.mix = TemplateRef("TestMix");
  rule()->bombMixes.push_back(mix);
  // The log is static and could hold entries from an earlier mix.
  TestMix::log.clear();
  Play(PlayingMode::Wait);

  rule()->SwapByPlayer(At({2, 0}), Side::Right);
  int frames = 0;
  while (TestMix::log.empty() && frames++ < 60) Frames(1);
  EXPECT_THAT(TestMix::log, ElementsAre("Prepare LineBombV LineBombH", "Activate"));
  // The swap lasts as long as the mix does.
  EXPECT_TRUE(rule()->swaping);
  // The move is charged when the mix ends, not when it starts, so the count is still 5 here and 4
  // after Finish.
  EXPECT_EQ(session().GetMovesCount(), 5);
  EXPECT_TRUE(rule()->mixTrick);
  Finish();
  EXPECT_FALSE(rule()->swaping);
  EXPECT_EQ(session().GetMovesCount(), 4);
  EXPECT_EQ(rule()->mode, PlayingMode::Matching);
  EXPECT_THAT(MatchThreeSwapRule::lastSwaped, ElementsAre(At({2, 0}), At({3, 0})));
  // A mix advances the match date by one, as an ordinary match does.
  EXPECT_EQ(rule()->matchDate, 1);
}

}  // namespace
}  // namespace chipfall::test
