// `chipfall check` on the pieces' own faults (layer counts, teleport pairs and loops, big pieces
// that do not fit, two blocks in a slot), and the same levels at run time: the faulty piece is
// left out with a logged message and the level still plays.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "board/slot.h"
#include "common/game_fixture.h"
#include "common/level_text.h"
#include "common/shipped_check.h"
#include "framework/content.h"
#include "level/level_check.h"
#include "pieces/blocks/sandwich.h"
#include "pieces/modifiers/dirt.h"
#include "pieces/modifiers/teleport.h"
#include "platform/log.h"
#include "rules/match_three_swap_rule.h"

namespace chipfall::test {
namespace {

using ::testing::HasSubstr;

// Params go in verbatim, so they must already be XML, usually one or more P() results joined
// together.
std::string Piece(const std::string& name, int type, const std::string& params = "") {
  return "<c name=\"" + name + "\" type=\"" + std::to_string(type) + "\">" + params + "</c>";
}
// One <p> entry of a piece. The defaults serve parameters that are only a number; a teleport's
// "target" puts its destination in coord and leaves value 0, and a lock's colour goes in color
// with value 0.
std::string P(const std::string& name, int value, const std::string& coord = "(0, 0)",
              int color = 100) {
  return "<p name=\"" + name + "\" value=\"" + std::to_string(value) + "\" coord=\"" + coord +
         "\" color=\"" + std::to_string(color) + "\"></p>";
}

// A case fills either extra or bigObjects and leaves the other empty. The test relies on this when
// it picks the text whose line the problem must name.
struct PlacementCase {
  const char* name;
  std::string extra;       // pieces added to the slot at (1, 1)
  // When this is not empty, the problem is expected on the line of the first <bigObject.
  std::string bigObjects;  // inner XML of <bigObjects>
  bool generators;
  const char* expected;
};

// The parameter type serves the TEST_P cases; the TEST_F below shares Level() and the hooks but
// must not call GetParam().
class PiecePlacementCheckTest : public ShippedCheckTest<PlacementCase> {
 protected:
  static LevelText Level() {
    // Rows are written from the top down, so the last string is y = 0 and its first character,
    // '#', is the hole at (0, 0). The slot at (1, 1), where the extra pieces go, is the 'r' in
    // "bryg". The board is 4 by 4 with four colours, and the expected messages depend on both.
    LevelText l;
    // (0, 0) is a hole.
    l.rows = {"rgby", "gbry", "bryg", "#gyb"};
    return l;
  }
};

// Each level is sound but for one fault, so the test can ask for exactly one problem and then
// check both its place and its wording.
TEST_P(PiecePlacementCheckTest, TheProblemNamesTheFileAndTheLineOfThePiece) {
  const PlacementCase& c = GetParam();
  LevelText l = Level();
  l.generators = c.generators;
  // Only cases with extra pieces touch the slot, so a big object case adds no entry for (1, 1).
  if (!c.extra.empty()) l.extra[{1, 1}] = c.extra;
  l.bigObjects = c.bigObjects;
  std::string text = l.Xml();
  auto problems = CheckLevelText(text, "Levels/x.xml", hooks_.level);
  // A fault reported twice, or one that also sets off another check, fails here. The assert also
  // guards the reads of problems[0] below.
  ASSERT_EQ(problems.size(), 1u) << ::testing::PrintToString(problems);
  // The line of the faulty entry: the slot at (1, 1), or the big object.
  std::string marker = c.bigObjects.empty() ? "position=\"(1, 1)\"" : "<bigObject";
  int line = 1;
  for (size_t i = 0; i < text.find(marker); ++i) line += text[i] == '\n';
  EXPECT_THAT(problems[0], HasSubstr("Levels/x.xml:" + std::to_string(line) + ":"));
  EXPECT_THAT(problems[0], HasSubstr(c.expected));
}

// The numeric cases sit outside the range the message quotes: 0 and 5 for 1..3, 0, 100 and 120 for
// 1..99, -1 and 2 for a probability. "Lavva" has the valid probability 0, so it is the name alone
// that is refused. A Shell covers two by two slots from its position: at (3, 1) it would need x =
// 4 on a board that ends at x = 3, and at (1, 1) it lies over the four chips listed. The teleport
// loop needs generators off, since a fed loop is accepted.
INSTANTIATE_TEST_SUITE_P(
    Faults, PiecePlacementCheckTest,
    ::testing::Values(
        PlacementCase{"SandwichLayersAboveItsStack", Piece("Sandwich", 1, P("layer", 5)), "", true,
                      "\"layer\" 5, not 1..3"},
        PlacementCase{"DirtWithoutLayers", Piece("Dirt", 2, P("layer", 0)), "", true,
                      "\"layer\" 0, not 1..3"},
        PlacementCase{"GlassWithNoLayer", Piece("Glass", 2), "", true, "has no \"layer\""},
        PlacementCase{"LockOfAColourTheLevelLacks",
                      Piece("LockBlock", 1, P("layer", 2) + P("color", 0, "(0, 0)", 5)), "", true,
                      "not one of the level's 4 colours"},
        PlacementCase{"LockLayersAboveTheMost",
                      Piece("LockBlock", 1, P("layer", 120) + P("color", 0)), "", true,
                      "\"layer\" 120, not 1..99"},
        PlacementCase{"TeleportWithoutItsPair", Piece("Teleport", 2), "", true, "without its pair"},
        PlacementCase{"TeleportIntoAHole", Piece("Teleport", 2, P("target", 0, "(0, 0)")), "", true,
                      "(0, 0) is a hole or off the board"},
        PlacementCase{"TeleportLoopWithoutAGenerator",
                      Piece("Teleport", 2, P("target", 0, "(1, 3)")), "", false,
                      "can never settle"},
        PlacementCase{"ShellOffTheBoard", "",
                      "<bigObject position=\"(3, 1)\"><c name=\"Shell\" type=\"1\"/></bigObject>",
                      true, "does not fit the board"},
        PlacementCase{"ShellOverChips", "",
                      "<bigObject position=\"(1, 1)\"><c name=\"Shell\" type=\"1\"/></bigObject>",
                      true,
                      "covers chips at (1, 1), (2, 1), (1, 2), (2, 2), which would be shut inside"},
        PlacementCase{"TwoBlocksInOneSlot", Piece("Ice", 1) + Piece("UndeadBlocker", 1), "", true,
                      "a second block"},
        PlacementCase{"DynamiteThatHasRunOut", Piece("Dynamite", 0, P("layer", 0) + P("color", 0)),
                      "", true, "\"Dynamite\" has \"layer\" 0, not 1..99"},
        PlacementCase{"DynamiteCountAboveTheMost",
                      Piece("Dynamite", 0, P("layer", 100) + P("color", 0)), "", true,
                      "\"layer\" 100, not 1..99"},
        PlacementCase{"GenerationProbabilityAboveOne",
                      Piece("Generator", 2, P("probability_Stone", 2)), "", true,
                      "\"probability_Stone\" is 2, not a probability 0..1"},
        PlacementCase{"GenerationProbabilityBelowZero",
                      Piece("Generator", 2, P("probability_Dynamite", -1)), "", true,
                      "\"probability_Dynamite\" is -1, not a probability 0..1"},
        PlacementCase{"GenerationOfAChipNoGeneratorMakes",
                      Piece("Generator", 2, P("probability_Lavva", 0)), "", true,
                      "\"Lavva\" is no chip template that generators make by probability"}),
    [](const auto& info) { return std::string(info.param.name); });

// The counterpart of TeleportLoopWithoutAGenerator: the piece and its target are the same, and
// only the generators differ. It keeps the check from refusing every loop.
TEST_F(PiecePlacementCheckTest, ATeleportLoopThatAGeneratorFeedsIsFine) {
  LevelText l = Level();
  l.extra[{1, 1}] = Piece("Teleport", 2, P("target", 0, "(1, 3)"));
  EXPECT_TRUE(CheckLevelText(l.Xml(), "Levels/x.xml", hooks_.level).empty());
}

// ---- the same faults at run time: the game's loading refuses such a level, as check does; a
// design that reaches the board unchecked (built in code, or by an older loader) still plays,
// without the faulty pieces.

class FaultyPiecesAtRunTimeTest : public GameTest {};

// Three faulty kinds of placement stand beside one good piece, so the test can tell leaving out a
// piece from dropping all of them.
TEST_F(FaultyPiecesAtRunTimeTest, TheFaultyPiecesAreLeftOutAndTheLevelPlays) {
  LevelText l;
  // The board is 6 by 6, so x and y run from 0 to 5. That puts (9, 9) outside it, both as the
  // teleport's target and as the Shell's position, while (5, 4) is in the last column.
  l.rows = {"??????", "??????", "??????", "??????", "??????", "??????"};
  l.extra[{1, 1}] = Piece("Sandwich", 1, P("layer", 9));
  l.extra[{2, 2}] = Piece("Teleport", 2, P("target", 0, "(9, 9)"));
  // Two layers are within the 1..3 that the check allows for Dirt, so this piece has to survive.
  l.extra[{3, 3}] = Piece("Dirt", 2, P("layer", 2));
  l.bigObjects =
      "<bigObject position=\"(5, 4)\"><c name=\"GummyBear\" type=\"2\"/></bigObject>"
      "<bigObject position=\"(9, 9)\"><c name=\"Shell\" type=\"1\"/></bigObject>";
  auto& g = MakeGame(5);
  std::vector<std::string> errors;
  // The listener goes in before Start so that messages logged while the board is being built are
  // caught too. Lower levels are ignored.
  int token = Log::AddListener([&](LogLevel level, const std::string& m) {
    if (level >= LogLevel::Error) errors.push_back(m);
  });
  // UncheckedDesign gets the level past the check, which would otherwise refuse it before any
  // board exists.
  g.Start(*UncheckedDesign(l));
  ASSERT_TRUE(g.RunUntilWaiting());
  Log::RemoveListener(token);
  EXPECT_TRUE(g.playing());
  // HasSlot is a static lookup that gives the slot itself, here on the board of the game just
  // started. The slot must exist for the test to read it: leaving out a piece does not remove its
  // slot.
  EXPECT_EQ(Slot::HasSlot(1, 1)->block, nullptr);
  EXPECT_EQ(Slot::HasSlot(2, 2)->GetModifier<Teleport>(), nullptr);
  EXPECT_NE(Slot::HasSlot(3, 3)->GetModifier<Dirt>(), nullptr) << "the good piece stays";
  // Joined into one text, the messages may come in any order and other errors may stand between
  // them.
  std::string all;
  for (auto& e : errors) all += e + "\n";
  EXPECT_THAT(all, HasSubstr("Sandwich \"Sandwich\" at (1, 1) is left out"));
  EXPECT_THAT(all, HasSubstr("Teleport \"Teleport\" at (2, 2) is left out"));
  EXPECT_THAT(all, HasSubstr("GummyBear \"GummyBear\" at (5, 4) is left out"));
  EXPECT_THAT(all, HasSubstr("Shell \"Shell\" at (9, 9) is left out"));
  // A board that merely came to rest could still be stuck, so a possible move is asked for as
  // well.
  auto swap = g.swapRule()->FindMoves();
  ASSERT_FALSE(swap.empty());
}

}  // namespace
}  // namespace chipfall::test
