// The chain rule in small headless games: drawing, the release, long chains, locks and pearls
// under a chain, the colour choice and the headless chain action.
#include "rules/chain_rule.h"

#include <gmock/gmock.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/view/pieces/lock_drawing.h"
#include "board/control_assistant.h"
#include "board/hit_context.h"
#include "board/project.h"
#include "board/session_info.h"
#include "board/slot.h"
#include "common/game_fixture.h"
#include "framework/cached_cast.h"
#include "pieces/blocks/lock_block.h"
#include "pieces/extra_chips/pearl.h"
#include "platform/game_time.h"

namespace chipfall::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// The layer count goes into the value of the "layer" parameter, but the colour goes into the color
// attribute of the "color" parameter, whose value stays 0. Lock(5, 0) therefore gives value="5"
// for the layers and color="0", a level colour and not an ItemColor.
std::string Lock(int layers, int color) {
  return "<c name=\"LockBlock\" type=\"1\"><p name=\"layer\" value=\"" + std::to_string(layers) +
         "\" coord=\"(0, 0)\" color=\"100\"></p><p name=\"color\" value=\"0\" coord=\"(0, 0)\" " +
         "color=\"" + std::to_string(color) + "\"></p></c>";
}

// A pearl stands in a cell whose letter in the rows is '.', so the tests that use it leave that
// cell empty and add the pearl through the extra map.
const std::string kPearl = "<c name=\"Pearl\" type=\"0\"/>";

// Fixture that turns a few letter rows into a running game and plays it in two ways: Pointer()
// feeds a stroke frame by frame, so a test can look at a half-drawn chain, while
// g.Play(ChainAction) hands over a whole chain and returns its outcome. Start() has to come first,
// because the other helpers read the live slots and the rule of the game it makes.
class ChainRuleTest : public GameTest {
 protected:
  /// A chain level without generators, drawn as rows (top first); `extra` pieces by cell.
  HeadlessGame& Start(std::vector<std::string> rows, std::map<int2, std::string> extra = {},
                      int moves = 20) {
    LevelText l;
    l.rows = std::move(rows);
    l.rule = "ChainRule";
    // With no generators nothing new enters the board, so the exact scores and the numbers of
    // destroyed pieces expected below come from the drawn pieces alone.
    l.generators = false;
    l.moves = moves;
    // Far above the scores reached here, the highest of which is 10.
    l.star3 = 100000;
    l.extra = std::move(extra);
    AddLevel(l);
    auto& g = MakeGame(5);
    g.Start(*g.FindLevel("1", nullptr));
    // The board must be settled in Wait before a test draws on it. A board drawn without a move is
    // also shuffled by now, so its cells may differ from the rows passed in.
    EXPECT_TRUE(g.RunUntilWaiting());
    return g;
  }
  MatchChainRule* rule() { return CachedCast<MatchChainRule>(game().rule()); }
  static Slot* At(int2 p) { return Slot::HasSlot(p); }
  static LockBlock* LockAt(int2 p) {
    // A missing slot or a slot without a block gives null here instead of a crash, which is why
    // tests assert LockAt() before they read the lock's fields.
    return At(p) && At(p)->block ? CachedCast<LockBlock>(At(p)->block) : nullptr;
  }

  // The pointer, one frame per call, at a point given in cells (0.5 is a slot's centre).
  void Pointer(bool began, bool pressed, float2 cell) {
    // The assistant takes the point in the board's own units, so cells are scaled by the slot
    // spacing: cell 2.5 becomes 2.5 times slot_offset, the middle of the third column.
    float off = Project::main->slot_offset;
    ControlAssistant::main->SetPointer({began, pressed, false, cell * off});
    // The step makes the rule see this pointer state before the next call replaces it. Without it,
    // several calls in a row would leave just the last point to be seen.
    game().Step();
  }
  static float2 Centre(int2 p) { return {p.x + 0.5f, p.y + 0.5f}; }
  std::vector<int2> Chain() {
    std::vector<int2> out;
    // The stack is read in drawing order, first slot first. The release works through it the other
    // way round.
    for (Slot* s : rule()->slot_stack) out.push_back(s->position);
    return out;
  }
  /// Every piece that starts being destroyed from now on: where and when.
  struct Destroyed {
    int2 at;
    double time;
  };
  // Call this once the board is set up and just before the release, since earlier destructions are
  // not recorded. Blocks are filtered out, so a lock losing layers adds no entry, and the handler
  // is registered with the fixture as its owner.
  void RecordDestroying() {
    Project::onSlotContentPrepareToDestroy.Add(
        [this](ISlotContent* c) {
          if (c->slot && c->isChip()) destroyed.push_back({c->slot->position, GameTime::time()});
        },
        this);
  }
  std::vector<Destroyed> destroyed;
};

TEST_F(ChainRuleTest, AChainOfTwoRedsScoresTwoAndSpendsOneMove) {
  auto& g = Start({"gbyg", "bygb", "gyrb", "rrbg"});
  const int moves = g.movesLeft();
  // The last string is the row y = 0, so these two cells are the reds at the left of "rrbg". The
  // red at (2, 1) touches the chain only diagonally and stays out of the score.
  EXPECT_EQ(g.Play(ChainAction{{{0, 0}, {1, 0}}}), ActionOutcome::Kept);
  EXPECT_EQ(g.score(), 2);
  EXPECT_EQ(g.movesLeft(), moves - 1);
}

TEST_F(ChainRuleTest, ASingleSlotOrAStrokeThatNothingJoinsSpendsNothing) {
  auto& g = Start({"gbyg", "bygb", "gyrb", "rrbg"});
  const int moves = g.movesLeft();
  const std::string board = g.BoardText();
  Pointer(true, true, Centre({0, 0}));
  EXPECT_THAT(Chain(), ElementsAre(int2{0, 0}));
  EXPECT_TRUE(At({0, 0})->isPressed);
  Pointer(false, false, Centre({0, 0}));
  // Letting the game run on before comparing makes sure that a late effect of the cancelled chain,
  // such as a spent move or a falling piece, would be noticed.
  g.RunUntilWaiting();
  EXPECT_EQ(g.movesLeft(), moves);
  EXPECT_EQ(g.BoardText(), board);
  EXPECT_FALSE(At({0, 0})->isPressed) << "the cancelled chain leaves no mark";
  // Slots the chain cannot take: another colour, a slot two away, not neighbours at all.
  for (const auto& chain :
       std::vector<std::vector<int2>>{{{0, 0}, {0, 1}}, {{0, 0}, {2, 0}}, {{0, 0}, {1, 1}}}) {
    EXPECT_EQ(g.Play(ChainAction{chain}), ActionOutcome::Refused);
    EXPECT_EQ(g.movesLeft(), moves);
    EXPECT_EQ(g.BoardText(), board);
  }
}

// One stroke and the chain it should leave. The stroke is not released, so the test sees the chain
// while it is still held.
struct DrawCase {
  const char* name;
  std::vector<std::string> rows;
  std::map<int2, std::string> extra;
  /// Pointer positions in cells, one frame each, pressed from the first.
  std::vector<float2> stroke;
  std::vector<int2> chain;
  /// The chain's colour as a level colour (0 red ...), or Universal.
  int color;
};

// Joins the game helpers of the chain fixture with the gtest parameter, so that a TEST_P can call
// Start() and Pointer() with the values of its case.
class ChainDrawingTest : public ChainRuleTest, public ::testing::WithParamInterface<DrawCase> {};

TEST_P(ChainDrawingTest, TheChainTakesStraightNeighboursOfItsColour) {
  const DrawCase& c = GetParam();
  Start(c.rows, c.extra);
  Pointer(true, true, c.stroke.front());
  // Starts at 1 because the first point was already sent with the began flag. Sending that flag
  // again would mean a new press in the middle of the stroke.
  for (size_t i = 1; i < c.stroke.size(); ++i) Pointer(false, true, c.stroke[i]);
  EXPECT_THAT(Chain(), ElementsAreArray(c.chain));
  // 102 marks a chain made up of universal pieces and is compared directly. Other numbers are
  // level colours, which the session's colour mask turns into the colours used on the board, so 0
  // must not be compared with ItemColor::Red as it stands.
  ItemColor expected = c.color == 102 ? ItemColor::Universal
                                      : SessionInfo::current->colorMask.Get(
                                            static_cast<ItemColor>(c.color), ItemColor::Red);
  EXPECT_EQ(rule()->GetStackColor(), expected);
  // Looks at the whole board and not just the chain, so a mark left behind is caught too. In
  // SteppingBackShortens, slot (2, 0) was pressed for one frame and has to be free again after the
  // step back to (1, 0).
  for (Slot* s : Slot::allActive()) {
    bool inChain = std::find(c.chain.begin(), c.chain.end(), s->position) != c.chain.end();
    EXPECT_EQ(s->isPressed, inChain) << s->position.ToString();
  }
}

// Only a return to the slot before the last one shortens a chain. In the square stroke the last
// slot is (0, 1) and the one before it (1, 1), so coming back to (0, 0) leaves all four slots in
// place. In the fast stroke the pointer jumps three cells in one frame and still adds a single
// slot, (1, 0). The case names become part of the test names, so gtest needs them unique and made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Strokes, ChainDrawingTest,
    ::testing::Values(DrawCase{"UniversalJoinsAndAnotherColourIsRefused",
                               {"gbyg", "bygb", "gyyg", "r.bg"},
                               {{{1, 0}, kPearl}},
                               {{0.5f, 0.5f}, {1.5f, 0.5f}, {2.5f, 0.5f}},
                               {{0, 0}, {1, 0}},
                               0},
                      DrawCase{"BegunOnAUniversalTakesTheFirstColour",
                               {"gbyg", "bygb", "gyyg", ".rbg"},
                               {{{0, 0}, kPearl}},
                               {{0.5f, 0.5f}, {1.5f, 0.5f}},
                               {{0, 0}, {1, 0}},
                               0},
                      DrawCase{"AllUniversalStaysUniversal",
                               {"gbyg", "bygb", "gyyg", "..bg"},
                               {{{0, 0}, kPearl}, {{1, 0}, kPearl}},
                               {{0.5f, 0.5f}, {1.5f, 0.5f}},
                               {{0, 0}, {1, 0}},
                               102},
                      DrawCase{"SteppingBackShortens",
                               {"gbyg", "bygb", "gyyg", "rrrg"},
                               {},
                               {{0.5f, 0.5f}, {1.5f, 0.5f}, {2.5f, 0.5f}, {1.5f, 0.5f}},
                               {{0, 0}, {1, 0}},
                               0},
                      DrawCase{
                          "BackOntoTheFirstOfALongerChainChangesNothing",
                          {"gbyg", "bygb", "rryg", "rrbg"},
                          {},
                          {{0.5f, 0.5f}, {1.5f, 0.5f}, {1.5f, 1.5f}, {0.5f, 1.5f}, {0.5f, 0.5f}},
                          {{0, 0}, {1, 0}, {1, 1}, {0, 1}},
                          0},
                      DrawCase{"ADiagonalStrokeAddsNoDiagonalSlot",
                               {"gbyg", "bygb", "grbg", "rbbg"},
                               {},
                               {{0.5f, 0.5f}, {2.5f, 2.5f}},
                               {{0, 0}},
                               0},
                      DrawCase{"AFastStrokeReachesOnlyTheNeighbourInItsDirection",
                               {"gbyg", "bygb", "gyyg", "rrrr"},
                               {},
                               {{0.5f, 0.5f}, {3.5f, 0.5f}},
                               {{0, 0}, {1, 0}},
                               0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChainRuleTest, AnOrdinaryChainIsHitFromItsLastSlotToItsFirstATwentiethOfASecondApart) {
  auto& g = Start({"gbyg", "bygb", "gyyg", "rrrr"});
  RecordDestroying();
  EXPECT_EQ(g.Play(ChainAction{{{0, 0}, {1, 0}, {2, 0}, {3, 0}}}), ActionOutcome::Kept);
  ASSERT_EQ(destroyed.size(), 4u);
  // Entry i is expected at x = 3 - i, so the slot drawn last, (3, 0), goes first and the start of
  // the chain goes last.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(destroyed[i].at, (int2{3 - i, 0}));
  for (int i = 1; i < 4; ++i)
    EXPECT_NEAR(destroyed[i].time - destroyed[i - 1].time, 0.05, 1.0 / 60 + 1e-6);
  EXPECT_EQ(g.score(), 4);
  // Four slots are short of the seven that make a long chain, so nothing is counted.
  EXPECT_EQ(rule()->longLineTrick, 0);
}

TEST_F(ChainRuleTest, ALongChainMarksAndClearsEveryPieceOfItsColourInOneFrame) {
  std::vector<std::string> feedback;
  // Seven reds in a row, three more elsewhere that the chain never touches.
  auto& g = Start({"rgbyrg", "gbygbr", "bygbyg", "ygbygb", "rrrrrr", "ygbygr"});
  // The feedback hook is static and outlives this test, while the lambda refers to local
  // variables. The old hook is kept here and put back at the end, so that no later game calls into
  // a dead stack frame.
  auto previous = LevelRule::feedback;
  LevelRule::feedback = [&](const std::string& name) {
    feedback.push_back(name + (g.mode() == PlayingMode::Wait ? "@Wait" : "@other"));
  };
  int superMatches = 0;
  Project::onSuperMatch.Add([&] { ++superMatches; }, this);
  // The chain: the six reds of the second row from the bottom and the one below its end.
  std::vector<int2> chain;
  // Six slots with y = 1 and then (5, 0) make seven, the shortest chain that counts as long. The
  // reds at (0, 5), (4, 5) and (5, 4) bring the board to ten.
  for (int x = 0; x < 6; ++x) chain.push_back({x, 1});
  chain.push_back({5, 0});
  Pointer(true, true, Centre(chain[0]));
  // The condition i + 1 < size stops one slot early, which holds the chain at six so that the
  // missing marks can be checked before the seventh slot is added.
  for (size_t i = 1; i + 1 < chain.size(); ++i) Pointer(false, true, Centre(chain[i]));
  auto reds = [&] {
    std::vector<int2> out;
    ItemColor red = At(chain[0])->color();
    for (Slot* s : Slot::allActive())
      if (s->color() == red) out.push_back(s->position);
    return out;
  };
  // Taken while the board is whole, because after the release there would be no red pieces left to
  // list.
  const auto allReds = reds();
  ASSERT_EQ(allReds.size(), 10u);
  EXPECT_FALSE(At({0, 5})->isPressed) << "six slots are no long chain yet";
  Pointer(false, true, Centre(chain.back()));
  for (int2 p : allReds) EXPECT_TRUE(At(p)->isPressed) << p.ToString();
  // Stepping back to six clears the marks; the seventh slot marks them again.
  Pointer(false, true, Centre(chain[5]));
  EXPECT_FALSE(At({0, 5})->isPressed);
  Pointer(false, true, Centre(chain.back()));
  EXPECT_TRUE(At({0, 5})->isPressed);
  RecordDestroying();
  Pointer(false, false, Centre(chain.back()));
  // Checked after the single frame of the release, so the event has to come with the release
  // itself and not when the board has settled.
  EXPECT_EQ(superMatches, 1);
  EXPECT_TRUE(feedback.empty()) << "the feedback waits for the next Wait";
  g.RunUntilWaiting();
  ASSERT_EQ(destroyed.size(), 10u);
  // Exact equality of the times is intended: pieces hit in the same frame read the same game time,
  // whereas the staggered hits of an ordinary chain would differ by about 0.05 seconds.
  for (auto& d : destroyed) EXPECT_EQ(d.time, destroyed.front().time) << d.at.ToString();
  EXPECT_THAT(feedback, ElementsAre("LongLine1@Wait"));
  EXPECT_EQ(rule()->longLineTrick, 1);
  // One point for each of the ten reds, so the three that the chain did not touch count as well.
  EXPECT_EQ(g.score(), 10);
  LevelRule::feedback = previous;
}

TEST_F(ChainRuleTest, TheLongLineCountIsCappedAtThreeSavedAndClearedByAnOrdinaryChain) {
  auto& g = Start({"gbyg", "bygb", "gyyg", "rrbg"});
  std::vector<std::string> feedback;
  auto previous = LevelRule::feedback;
  LevelRule::feedback = [&](const std::string& name) { feedback.push_back(name); };
  // Set by hand above the cap. Starting the Wait routine directly must report LongLine3 and also
  // write 3 back to the field, and both are expected without stepping the game.
  rule()->longLineTrick = 5;
  rule()->StartRoutine(rule()->SessionModes(PlayingMode::Wait));
  EXPECT_THAT(feedback, ElementsAre("LongLine3"));
  EXPECT_EQ(rule()->longLineTrick, 3);
  pugi::xml_document doc;
  auto element = doc.append_child("rule");
  rule()->Serialize(element);
  EXPECT_STREQ(element.attribute("longLineTrick").value(), "3");
  // Cleared first, so the 3 read back below can only come from the element.
  rule()->longLineTrick = 0;
  rule()->Deserialize(element);
  EXPECT_EQ(rule()->longLineTrick, 3);
  EXPECT_EQ(g.Play(ChainAction{{{0, 0}, {1, 0}}}), ActionOutcome::Kept);
  EXPECT_EQ(rule()->longLineTrick, 0);
  EXPECT_THAT(feedback, ElementsAre("LongLine3")) << "no feedback after an ordinary chain";
  // A saved rule element without the count reads as none.
  pugi::xml_document old;
  // A count other than zero is needed here: it shows that reading an element without the attribute
  // resets the field and does not just leave it alone.
  rule()->longLineTrick = 2;
  rule()->Deserialize(old.append_child("rule"));
  EXPECT_EQ(rule()->longLineTrick, 0);
  LevelRule::feedback = previous;
}

TEST_F(ChainRuleTest, ALockOfFiveUnderAChainOfThreePlainChipsKeepsTwo) {
  auto& g = Start({"gbyg", "bygb", "gyyg", "rrrr"}, {{{3, 0}, Lock(5, 0)}});
  ASSERT_TRUE(LockAt({3, 0}));
  Pointer(true, true, Centre({0, 0}));
  Pointer(false, true, Centre({1, 0}));
  Pointer(false, true, Centre({2, 0}));
  Pointer(false, true, Centre({3, 0}));
  // The lock itself is not counted: four slots are in the chain, but stack is 3, the plain chips.
  // The counter shows 5 - 3 = 2 although no layer has been taken yet.
  EXPECT_EQ(LockAt({3, 0})->stack, 3);
  EXPECT_EQ(LockAt({3, 0})->counterValue(), 2);
  Pointer(false, false, Centre({3, 0}));
  g.RunUntilWaiting();
  ASSERT_TRUE(LockAt({3, 0}));
  // The release turns the preview into real damage, 5 - 3 = 2 layers left, and the pending damage
  // must be back at 0 so that a later hit does not take it again.
  EXPECT_EQ(LockAt({3, 0})->layer(), 2);
  EXPECT_EQ(LockAt({3, 0})->damage, 0);
  EXPECT_EQ(g.score(), 3 + 3) << "three chips and a point per layer";
}

// The number a lock shows: the layers a chain through it would leave, while it is drawn.
TEST_F(ChainRuleTest, ALockUnderAChainBeingDrawnShowsTheLayersItWouldKeep) {
  Start({"gbyg", "bygb", "gyyg", "rrrr"}, {{{3, 0}, Lock(5, 0)}});
  ASSERT_TRUE(LockAt({3, 0}));
  // Keeps the strings a drawing writes and drops the rest. They go into a set, so a number drawn
  // twice counts once, and a matching ElementsAre means that the lock wrote no other text.
  struct TextRecorder : NullCanvas {
    void Text(std::string_view text, Vec2, const TextStyle&) override { texts.emplace(text); }
    std::set<std::string> texts;
  };
  auto shown = [&] {
    // A new canvas for each call, as otherwise the numbers of earlier drawings would still be in
    // the set.
    TextRecorder canvas;
    PieceLook look;
    DrawLockBlock({canvas, *LockAt({3, 0}), {100, 100}, 40, 32, 32, look, ItemColor::Red});
    return canvas.texts;
  };
  EXPECT_THAT(shown(), ElementsAre("5"));
  Pointer(true, true, Centre({0, 0}));
  Pointer(false, true, Centre({1, 0}));
  EXPECT_THAT(shown(), ElementsAre("5")) << "the chain has not reached the lock";
  Pointer(false, true, Centre({2, 0}));
  Pointer(false, true, Centre({3, 0}));
  EXPECT_THAT(shown(), ElementsAre("2")) << "three plain chips in the chain";
  // Stepping back off the lock gives it its own count again.
  Pointer(false, true, Centre({2, 0}));
  ASSERT_EQ(Chain().size(), 3u);
  EXPECT_THAT(shown(), ElementsAre("5"));
  // This releases a valid chain of three chips that had passed over the lock, so the check below
  // shows that the preview of 2 left nothing behind.
  Pointer(false, false, Centre({2, 0}));
  game().RunUntilWaiting();
  ASSERT_TRUE(LockAt({3, 0}));
  EXPECT_THAT(shown(), ElementsAre("5")) << "a chain that did not reach it takes no layer";
}

TEST_F(ChainRuleTest, AChainEndingInLocksIsReleasedWholeBeforeTheBoardWaitsAgain) {
  // Lock layers fall without destroying anything: only the release itself holds the board
  // back between the three lock hits and the chips after them.
  auto& g = Start({"gbygb", "bygby", "gyygb", "rrrrr"},
                  {{{2, 0}, Lock(5, 0)}, {{3, 0}, Lock(5, 0)}, {{4, 0}, Lock(5, 0)}});
  std::vector<std::pair<PlayingMode, bool>> modes;
  Project::onPlayingModeChanged.Add(
      [&](PlayingMode m) {
        // The release state is stored together with the mode at the moment of the change, since by
        // the time the loop below runs the release is long over.
        modes.push_back({m, rule()->releasing()});
      },
      this);
  RecordDestroying();
  EXPECT_EQ(g.Play(ChainAction{{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}}), ActionOutcome::Kept);
  for (auto [mode, releasing] : modes)
    EXPECT_FALSE(mode == PlayingMode::Wait && releasing) << "the board waited mid-release";
  for (int x = 2; x < 5; ++x) {
    ASSERT_TRUE(LockAt({x, 0}));
    // Every lock in the chain loses the full number of plain chips, which is not shared out among
    // them: 5 - 2 = 3 for each of the three.
    EXPECT_EQ(LockAt({x, 0})->layer(), 3) << "two plain chips in the chain";
  }
  // Only the two plain chips are destroyed. They come after the locks because the hits run from
  // the last slot, (4, 0), back to (0, 0).
  ASSERT_EQ(destroyed.size(), 2u);
  EXPECT_EQ(destroyed[0].at, (int2{1, 0}));
  EXPECT_EQ(destroyed[1].at, (int2{0, 0}));
}

TEST_F(ChainRuleTest, AChainThatIsNotConsumedLeavesALockNoDamage) {
  auto& g = Start({"gbyg", "bygb", "gyyg", "rrrr"}, {{{3, 0}, Lock(5, 0)}});
  // No move left: the release hits nothing and spends nothing.
  while (SessionInfo::current->BurnMove()) {
  }
  Pointer(true, true, Centre({0, 0}));
  for (int x = 1; x < 4; ++x) Pointer(false, true, Centre({x, 0}));
  Pointer(false, false, Centre({3, 0}));
  // Read right after the release frame, without running the game on, so the pending damage and the
  // pressed mark must be cleared in that same frame.
  LockBlock* lock = LockAt({3, 0});
  ASSERT_TRUE(lock);
  EXPECT_EQ(lock->damage, 0);
  EXPECT_FALSE(lock->pressed);
  EXPECT_EQ(lock->layer(), 5);
  // A later blast takes one layer, not the chain's three.
  EXPECT_EQ(At({3, 0})->Hit(HitContext::Make(HitReason::BombExplosion)), 1);
  EXPECT_EQ(lock->layer(), 4);
  (void)g;
}

TEST_F(ChainRuleTest, APearlShowsTheChainsColourWhileItIsInTheChain) {
  Start({"gbyg", "bygb", "gyyg", "b.bg"}, {{{1, 0}, kPearl}});
  auto* pearl = CachedCast<Pearl>(At({1, 0})->chip());
  ASSERT_TRUE(pearl);
  Pointer(true, true, Centre({0, 0}));
  Pointer(false, true, Centre({1, 0}));
  // The expected tint comes from the colour of the first slot and not from the letter 'b', because
  // the session may map level colours to others. Only the look changes: color() stays Universal,
  // so the pearl can still match any colour.
  EXPECT_EQ(pearl->tint, RealColors::Get(At({0, 0})->color()));
  EXPECT_EQ(pearl->color(), ItemColor::Universal);
  Pointer(false, true, Centre({0, 0}));
  EXPECT_EQ(pearl->tint, RealColors::Get(ItemColor::Universal)) << "stepped back: unpressed";
}

TEST_F(ChainRuleTest, MovesAreStraightNeighboursOfAMatchingColour) {
  struct Case {
    std::vector<std::string> rows;
    std::map<int2, std::string> extra;
    /// Moves as drawn: a board without any is shuffled at the start until it has one.
    bool moves;
  };
  for (const Case& c : {Case{{"gbyg", "bygb", "grbr", "rgrb"}, {}, false},
                        Case{{"gbyg", "bygb", "grbr", "r.yb"}, {{{1, 0}, kPearl}}, true},
                        Case{{"gbyg", "bygb", "grbr", "rrgb"}, {}, true}}) {
    Start(c.rows, c.extra);
    // Also true for the first board, whose equal colours touch only diagonally as drawn: Start()
    // has returned after the shuffle that gives it a move. The bottom row in the message tells
    // which case failed.
    EXPECT_TRUE(rule()->IsThereAnyMoves()) << c.rows.back();
    EXPECT_FALSE(rule()->IsThereAnySolutions());
    EXPECT_FALSE(rule()->FindMoves().empty());
  }
}

TEST_F(ChainRuleTest, TheMoveSearchDrawsOneLongPathPerGroup) {
  // Eight reds form one winding group that a single path can cover: (3, 1), (2, 1), (2, 0), (1,
  // 0), (0, 0), (0, 1), (0, 2), (1, 2). A search that turned the wrong way from a middle slot
  // would come out shorter.
  Start({"gbyg", "rryg", "rgrr", "rrrb"});
  auto moves = rule()->FindMoves();
  ItemColor red = At({0, 0})->color();
  const ChainMove* reds = nullptr;
  for (auto& m : moves)
    if (m.color == red) reds = &m;
  ASSERT_TRUE(reds);
  // Every red of the group in one path of straight steps.
  EXPECT_EQ(reds->slots.size(), 8u);
  for (size_t i = 1; i < reds->slots.size(); ++i) {
    int2 d = reds->slots[i] - reds->slots[i - 1];
    // The two distances must add up to 1, which rules out a diagonal step (1 + 1), a jump and a
    // slot repeated in place.
    EXPECT_EQ(std::abs(d.x) + std::abs(d.y), 1);
  }
  EXPECT_EQ(reds->potencial, 8) << "a long chain is worth every red on the board";
}

TEST(ChainColorGeneration, KeepsNoColourOfAStraightNeighbourThenPicksOne) {
  // Used without a game or a board, because the choice of colours is asked for with the candidates
  // and neighbours passed in.
  MatchChainRule rule;
  using G = LevelRule::GenerationType;
  std::vector<ItemColor> all{ItemColor::Red, ItemColor::Green, ItemColor::Blue};
  std::map<Side, ItemColor> nears{{Side::Left, ItemColor::Red},
                                  {Side::TopRight, ItemColor::Green},
                                  {Side::Bottom, ItemColor::Universal}};
  EXPECT_TRUE(rule.ColorGeneration(all, nears, G::AllUnkonwn).empty())
      << "a universal neighbour matches every colour";
  nears.erase(Side::Bottom);
  EXPECT_THAT(rule.ColorGeneration(all, nears, G::AllUnkonwn),
              ElementsAre(ItemColor::Green, ItemColor::Blue))
      << "diagonal neighbours do not count";
  // A single candidate makes the pick certain, so no random seed is needed. The next call has no
  // candidates and falls back on the colours of the neighbours, again with just one to choose
  // from.
  auto one = rule.ColorGeneration({ItemColor::Blue}, nears, G::EvenSlots);
  EXPECT_THAT(one, ElementsAre(ItemColor::Blue)) << "no neighbour test here";
  auto fromNears = rule.ColorGeneration({}, {{Side::Left, ItemColor::Red}}, G::OddSlots);
  EXPECT_THAT(fromNears, ElementsAre(ItemColor::Red));
  // This type yields no colour even though candidates are there, so callers must be ready for an
  // empty result.
  EXPECT_TRUE(rule.ColorGeneration(all, nears, G::EvenFinal).empty());
}

}  // namespace
}  // namespace chipfall::test
