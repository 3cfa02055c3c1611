// Level document checks: each fault gives one line naming the file, the line and the fault.
#include "level/level_check.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "level/level_test_content.h"

namespace chipfall {
namespace {

using test::LevelContentTest;
using ::testing::ElementsAre;

// Line numbers: 1 level, 2 goals, 3 extensions, 4 slots, 5 and 6 slots, 7 big object.
const char* kGood =
    R"~(<level type="SwapRule" bonus="MovesBonus" number="1" deep="0" deepHeight="12" color="4" size="(4, 5)" star1="1" star2="2" star3="3" moves="9" path=""><parameters/>
<goals><goal type="CollectGoal"><param name="count" value="5" coord="(0, 0)" color="100"/></goal></goals>
<extensions><exten type="Walls"/></extensions>
<slots>
<slot position="(0, 0)"><c name="SimpleChip" type="0"/><c name="Ice" type="1"/></slot>
<slot position="(3, 4)"><c name="SimpleChip" type="0"/></slot>
</slots><bigObjects><bigObject position="(1, 1)"><c name="Box" type="1"/></bigObject></bigObjects>
</level>)~";

// Swaps the first match and leaves later ones alone. Text that is not found fails the test, since
// an unchanged level would make a case check something other than it claims.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
  size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// Checks level texts against a small set of piece names. The hooks answer what the text cannot:
// whether a piece name exists and which type it has. A test may set further hooks before it calls
// Check, as the gravity and family tests do.
class LevelCheckTest : public LevelContentTest {
 protected:
  LevelCheckTest() {
    hooks.isPieceTemplate = [](const std::string& n) {
      return n == "SimpleChip" || n == "Ice" || n == "Box";
    };
    // Chip and Block correspond to the types 0 and 1 listed in kGood, so the good level agrees
    // with its hooks.
    hooks.contentTypeOf = [](const std::string& n) {
      return n == "SimpleChip" ? SlotContent::Type::Chip : SlotContent::Type::Block;
    };
  }
  // The file name given here just opens each reported line; the level itself comes from the
  // string.
  std::vector<std::string> Check(const std::string& text) {
    return CheckLevelText(text, "Levels/1.xml", hooks);
  }
  LevelCheckHooks hooks;
};

TEST_F(LevelCheckTest, AGoodLevelHasNoProblems) {
  EXPECT_THAT(Check(kGood), ElementsAre());
  LevelCheckHooks none;  // without hooks piece names are not judged
  EXPECT_THAT(CheckLevelText(Replace(kGood, "\"Box\"", "\"Nope\""), "x.xml", none), ElementsAre());
}

TEST_F(LevelCheckTest, EachFaultIsReportedWhereItIs) {
  struct Case {
    const char* from;
    const char* to;
    const char* line;
  };
  // Each row changes one place in kGood and gives a line that must then appear. The area in the
  // messages includes its last cell, so size (4, 3) ends at (3, 2) and leaves the slot at (3, 4)
  // outside. Values at the ends of int must be judged without overflowing, and bytes that are not
  // valid UTF-8 come back as escapes. kGood has eight lines of text, so a second root element on a
  // new line is reported at 9.
  const Case cases[] = {
      {"type=\"SwapRule\"", "type=\"Swap\"",
       "Levels/1.xml:1: no level rule template is named \"Swap\""},
      {"bonus=\"MovesBonus\"", "bonus=\"\"",
       "Levels/1.xml:1: \"bonus\" names no completion bonus template"},
      {"goal type=\"CollectGoal\"", "goal type=\"Collect\"",
       "Levels/1.xml:2: no goal template is named \"Collect\""},
      {"exten type=\"Walls\"", "exten type=\"Wall\"",
       "Levels/1.xml:3: no extension template is named \"Wall\""},
      {"exten type=\"Walls\"", "exten",
       "Levels/1.xml:3: an extension without a \"type\" is ignored"},
      {"color=\"4\"", "color=\"0\"", "Levels/1.xml:1: colour count 0 is not 1..6"},
      {"color=\"4\"", "color=\"7\"", "Levels/1.xml:1: colour count 7 is not 1..6"},
      {"size=\"(4, 5)\"", "size=\"(13, 5)\"", "Levels/1.xml:1: board width 13 is not 4..12"},
      {"size=\"(4, 5)\"", "size=\"(4, 3)\"",
       "Levels/1.xml:6: slot (3, 4) lies outside the level's area (0, 0) to (3, 2)"},
      {"deep=\"0\" deepHeight=\"12\"", "deep=\"1\" deepHeight=\"51\"",
       "Levels/1.xml:1: deep height 51 is above 50"},
      {"deep=\"0\" deepHeight=\"12\"", "deep=\"1\" deepHeight=\"4\"",
       "Levels/1.xml:1: deep height 4 is below the board height 5"},
      {"position=\"(3, 4)\"", "position=\"(0, 0)\"",
       "Levels/1.xml:6: a second slot at (0, 0) (the first is at line 5)"},
      {"position=\"(3, 4)\"", "position=\"(-1, 4)\"",
       "Levels/1.xml:6: slot (-1, 4) lies outside the level's area (0, 0) to (3, 4)"},
      {"name=\"Ice\"", "name=\"Fire\"", "Levels/1.xml:5: no piece template is named \"Fire\""},
      {"name=\"Ice\" type=\"1\"", "name=\"Ice\" type=\"0\"",
       "Levels/1.xml:5: piece \"Ice\" is listed with type 0 but is of type 1"},
      {"name=\"Box\" type=\"1\"", "name=\"Box\" type=\"9\"",
       "Levels/1.xml:7: piece type 9 is not 0..3"},
      {"moves=\"9\"", "", "Levels/1.xml:1: <level> has no \"moves\" attribute"},
      {"moves=\"9\"", "moves=\"-15\"", "Levels/1.xml:1: moves -15 is not 1 or more"},
      {"moves=\"9\"", "moves=\"0\"", "Levels/1.xml:1: moves 0 is not 1 or more"},
      {"number=\"1\"", "number=\"0\"", "Levels/1.xml:1: level number 0 is not 1 or more"},
      {"number=\"1\"", "number=\"-4\"", "Levels/1.xml:1: level number -4 is not 1 or more"},
      {"size=\"(4, 5)\"", "size=\"(-6, 5)\"", "Levels/1.xml:1: board width -6 is not 4..12"},
      {"size=\"(4, 5)\"", "size=\"(0, 0)\"", "Levels/1.xml:1: board height 0 is not 4..12"},
      {"size=\"(4, 5)\"", "size=\"(1000, 5)\"", "Levels/1.xml:1: board width 1000 is not 4..12"},
      {"size=\"(4, 5)\"", "size=\"(2000000000, 2000000000)\"",
       "Levels/1.xml:1: board width 2000000000 is not 4..12"},
      {"size=\"(4, 5)\"", "size=\"(-2147483648, -2147483648)\"",
       "Levels/1.xml:1: board height -2147483648 is not 4..12"},
      {"deep=\"0\" deepHeight=\"12\"", "deep=\"1\" deepHeight=\"-2147483648\"",
       "Levels/1.xml:1: deep height -2147483648 is below the board height 5"},
      {"position=\"(3, 4)\"", "position=\"(30000, 30000)\"",
       "Levels/1.xml:6: slot (30000, 30000) lies outside the level's area (0, 0) to (3, 4)"},
      {"position=\"(3, 4)\"", "position=\"(2147483647, 2147483647)\"",
       "Levels/1.xml:6: slot (2147483647, 2147483647) lies outside the level's area (0, 0) to (3, "
       "4)"},
      {"position=\"(3, 4)\"", "position=\"(-2147483648, 0)\"",
       "Levels/1.xml:6: slot (-2147483648, 0) lies outside the level's area (0, 0) to (3, 4)"},
      {"<slots>\n<slot position=\"(0, 0)\"><c name=\"SimpleChip\" type=\"0\"/><c name=\"Ice\" "
       "type=\"1\"/></slot>\n<slot position=\"(3, 4)\"><c name=\"SimpleChip\" "
       "type=\"0\"/></slot>\n</slots>",
       "<slots/>", "Levels/1.xml:4: the level has no slots"},
      {"</level>", "</level>\n<level/>",
       "Levels/1.xml:9: a second document <level> follows the first; a level file holds one "
       "<level>"},
      {"name=\"Ice\"", "name=\"Ic\xFF\xC3\"",
       "Levels/1.xml:5: no piece template is named \"Ic\\xff\\xc3\""},
      {"size=\"(4, 5)\"", "size=\"(4,5\xFF\"",
       "Levels/1.xml:1: cannot parse \"(4,5\\xff\" as a coordinate: the form is (int, int)"},
  };
  for (const Case& c : cases) {
    auto lines = Check(Replace(kGood, c.from, c.to));
    // One change may cause more than one line, so the list is searched and not compared as a
    // whole: size (0, 0) puts both width and height out of range, while its row names just the
    // height.
    EXPECT_THAT(lines, ::testing::Contains(c.line)) << c.to;
  }
  {
    // Both tags are renamed so that the text stays well-formed XML. What remains is a level
    // without slots, and that one line is the whole answer: the unknown element and the pieces
    // inside it add no other.
    std::string noSlots = Replace(kGood, "<slots>", "<slotz>");
    EXPECT_THAT(Check(Replace(noSlots, "</slots>", "</slotz>")),
                ElementsAre("Levels/1.xml:1: <level> has no <slots> element"));
  }
  // Huge documents: refused before they are read, with one line each.
  struct Huge {
    std::string from, to, line;
  };
  // A hundred thousand nested elements could exhaust the stack of a reader that recurses without a
  // limit, so the check has to stop at 16.
  std::string deep = "<parameters>";
  for (int i = 0; i < 100000; ++i) deep += "<p>";
  for (int i = 0; i < 100000; ++i) deep += "</p>";
  // These 4000 goals go in front of the one in kGood, which makes 4001, still on the second line
  // of the text.
  std::string goals = "<goals>";
  for (int i = 0; i < 4000; ++i) goals += "<goal type=\"CollectGoal\"/>";
  // 10 * 1024 * 1024 characters are the 10485760 bytes named in the message. The rows hold strings
  // and not pointers, since their texts are built at run time.
  const Huge huge[] = {
      {"path=\"\"", "path=\"" + std::string(10 * 1024 * 1024, 'x') + "\"",
       "Levels/1.xml:1: attribute \"path\" of <level> is 10485760 bytes long; the limit is 16384"},
      {"<parameters/>", deep + "</parameters>", "Levels/1.xml:1: elements nest more than 16 deep"},
      {"<goals>", goals, "Levels/1.xml:2: 4001 goals; a level has at most 16"},
  };
  for (const Huge& c : huge) {
    auto lines = Check(Replace(kGood, c.from, c.to));
    // Here the list must hold exactly one line: the refusal ends the check, and nothing else is
    // reported about the same text.
    EXPECT_THAT(lines, ElementsAre(c.line));
  }

  // Anything that is not a document at all.
  auto lines = Check("<level type=");
  // The parser's wording is left open; what counts is that the line starts with the file and the
  // position. ASSERT is needed because lines[0] would read past the end of an empty list.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_THAT(lines[0], ::testing::StartsWith("Levels/1.xml:1: "));
  // An empty text is a fault too, and does not pass as a level without content.
  EXPECT_THAT(Check(""), ::testing::SizeIs(1));
}

// Gravity that loops keeps pieces falling for ever: a loop is reported, chains that end are not.
TEST_F(LevelCheckTest, GravityLoopsAreReported) {
  // Whether a loop exists depends on which extensions turn gravity and which put up walls; these
  // hooks tell the check that by template.
  hooks.isGravityExtension = [](const Template& t) { return t.name == "Gravity"; };
  hooks.isWallExtension = [](const Template& t) { return t.name == "Walls"; };
  // Builds the per-slot part of an extension around parameters that are already written as XML.
  auto slot = [](int2 p, const std::string& params) {
    return "<slot coord=\"" + p.ToString() + "\">" + params + "</slot>";
  };
  // A value of 1 switches the flag on. The other attributes are spelled out because the reader
  // refuses a parameter that lacks its color.
  auto on = [](const char* name) {
    return std::string("<param name=\"") + name + "\" value=\"1\" coord=\"(0, 0)\" color=\"100\"/>";
  };
  struct Case {
    std::string extensions;
    const char* loop;  // nullptr: no loop
  };
  // A slot's flags name the sides toward which its pieces may fall. In the third row (0, 0) sends
  // pieces right to (1, 0), which sends them left again; in the fourth a wall stands between the
  // two, so there is no loop.
  const Case cases[] = {
      // Two slots falling into each other: (0, 0) up into (0, 1), (0, 1) down into (0, 0).
      {"<exten type=\"Gravity\">" + slot({0, 0}, on("Top")) + slot({0, 1}, on("Bottom")) +
           "</exten>",
       "gravity loops: (0, 1) -> (0, 0) -> (0, 1); pieces there would never settle"},
      // Up through the holes of column 3 to the slot at the top, which falls down again.
      {"<exten type=\"Gravity\">" + slot({3, 4}, on("Bottom")) + "</exten>", nullptr},
      {"<exten type=\"Gravity\">" + slot({0, 0}, on("Right") + on("Left")) +
           slot({1, 0}, on("Left")) + "</exten>",
       "gravity loops: (1, 0) -> (0, 0) -> (1, 0); pieces there would never settle"},
      // A wall between them cuts the loop.
      {"<exten type=\"Walls\">" + slot({1, 0}, on("v")) + "</exten><exten type=\"Gravity\">" +
           slot({0, 0}, on("Right")) + slot({1, 0}, on("Left")) + "</exten>",
       nullptr},
      // Ordinary gravity and a one-way chain never loop.
      {"", nullptr},
      {"<exten type=\"Gravity\">" + slot({0, 0}, on("Top")) + slot({0, 1}, on("Top")) + "</exten>",
       nullptr},
  };
  for (const Case& c : cases) {
    // The empty Walls extension of kGood makes way for the case's own; an empty string leaves an
    // extensions element without children.
    std::string level = Replace(kGood, "<extensions><exten type=\"Walls\"/></extensions>",
                                "<extensions>" + c.extensions + "</extensions>");
    // (0, 1) and (1, 0) are the neighbours of (0, 0) that the cases need and kGood lacks. No line
    // break follows them, so the elements after them keep their positions in the text.
    level = Replace(level, "<slots>\n",
                    "<slots>\n<slot position=\"(0, 1)\"/><slot position=\"(1, 0)\"/>");
    auto lines = Check(level);
    // A loop gives a single line although two slots take part in it, and that line points at the
    // extensions.
    if (c.loop)
      EXPECT_THAT(lines, ElementsAre("Levels/1.xml:3: " + std::string(c.loop))) << c.extensions;
    else
      EXPECT_THAT(lines, ElementsAre()) << c.extensions;
  }
}

TEST_F(LevelCheckTest, TemplateFamiliesAreCheckedWhenAsked) {
  hooks.isRuleTemplate = [](const Template& t) { return t.name == "SwapRule"; };
  hooks.isGoalTemplate = [](const Template& t) { return t.name.ends_with("Goal"); };
  EXPECT_THAT(Check(kGood), ElementsAre());
  // MovesBonus exists as a template, so the message is not that the name is unknown but that it
  // belongs to the wrong family.
  EXPECT_THAT(Check(Replace(kGood, "type=\"SwapRule\"", "type=\"MovesBonus\"")),
              ElementsAre("Levels/1.xml:1: template \"MovesBonus\" is not a level rule"));
}

}  // namespace
}  // namespace chipfall
