// `chipfall check` on a level's faulty dialogue actions, and the same level in play: the faulty
// action is skipped and the level plays on.
#include <gmock/gmock.h>

#include <sstream>

#include "app/check_hooks.h"
#include "board/slot.h"
#include "common/game_fixture.h"
#include "dialogues/dialogue.h"
#include "dialogues/speech_bubble.h"
#include "framework/live_content.h"
#include "rules/match_three_swap_rule.h"

namespace chipfall::test {
namespace {

using ::testing::HasSubstr;

/// A level whose dialogue holds one good line and, from its fourth line on, the faulty actions.
std::string LevelWithActions(LevelText l) {
  l.extensions =
      "<exten type=\"Dialogue\"><level name=\"actions\" value=\"0\" coord=\"(0, 0)\" "
      "color=\"100\"><![CDATA[<actions>\n"
      "<ActionSay corner=\"0\" localized=\"0\" text=\"Fine\"/>\n"
      "<ActionLimitInteraction slots=\"(0, 0);(9, 9)\"/>\n"
      "<ActionCharacter prefab=\"Gryphon\" corner=\"0\" type=\"0\" pose=\"talk\"/>\n"
      "<ActionSay corner=\"1\" localized=\"0\" text=\"  \"/>\n"
      "<ActionAddBomb prefab=\"LineBombH\" slots=\"(1, 1);(4, 0)\"/>\n"
      "<ActionJump/>\n"
      "<ActionCharacter prefab=\"Owl\" corner=\"0\" type=\"0\" pose=\"dance\"/>\n"
      "<ActionHelper slots=\"(2, 2);(2, 7)\"/>\n"
      "<ActionSay corner=\"0\" localized=\"1\"/>\n"
      "</actions>]]></level></exten>";
  return l.Xml();
}

class DialogueCheckTest : public GameTest {};

TEST_F(DialogueCheckTest, EachFaultyActionIsNamedWithItsFileAndLine) {
  const std::string text = LevelWithActions(LevelText::OpenLevel());
  auto file = root() / "Levels" / "level_1.xml";
  AddLevelText("level_1.xml", text);
  std::ostringstream out;
  EXPECT_EQ(RunCheck({file.string()}, out, DefaultCheckHooks(), ShippedContent()), 1);
  std::vector<std::string> lines;
  std::istringstream in(out.str());
  for (std::string line; std::getline(in, line);)
    if (line.find(": note:") == std::string::npos) lines.push_back(line);
  // The line of each action: the document's lines counted from the <actions> line.
  int actionsLine = 1;
  for (size_t i = 0; i < text.find("<actions>"); ++i) actionsLine += text[i] == '\n';
  auto at = [&](int n) { return file.string() + ":" + std::to_string(actionsLine + n) + ": "; };
  struct Expected {
    int line;
    const char* what;
  };
  std::vector<Expected> expected = {
      {2, "<ActionLimitInteraction>: the slot (9, 9) is not on the board"},
      {3, "<ActionCharacter>: the character \"Gryphon\" is not known"},
      {4, "<ActionSay>: the bubble has no text"},
      {5, "<ActionAddBomb>: the slot (4, 0) is not on the board"},
      {6, "<ActionJump>: is not a dialogue action"},
      {7, "<ActionCharacter>: the character \"Owl\" has no pose \"dance\""},
      {8, "<ActionHelper>: the slot (2, 7) is not on the board"},
      {9, "<ActionSay>: the bubble names no text key"},
  };
  ASSERT_EQ(lines.size(), expected.size()) << out.str();
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_THAT(lines[i], HasSubstr(at(expected[i].line) + "dialogue action " + expected[i].what));
    EXPECT_THAT(lines[i], HasSubstr("the game skips it"));
  }
}

TEST_F(DialogueCheckTest, TheGameSkipsTheFaultyActionsAndPlaysOn) {
  AddLevelText("level_1.xml", LevelWithActions(LevelText::OpenLevel()));
  auto& g = StartLevel(1);
  ASSERT_TRUE(g.RunUntilWaiting());
  // The good line was shown and tapped, the faulty ones skipped, the script has ended.
  EXPECT_TRUE(ILiveContent::GetAll<Dialogue>().empty());
  EXPECT_EQ(SpeechBubble::Waiting(), nullptr);
  EXPECT_TRUE(!Slot::interactive || Slot::interactive->empty());
  EXPECT_TRUE(g.playing());
  auto moves = g.swapRule()->FindMoves();
  ASSERT_FALSE(moves.empty());
  EXPECT_EQ(g.Swap(moves[0].from, moves[0].to.x > moves[0].from.x ? Side::Right : Side::Top),
            ActionOutcome::Kept);
}

}  // namespace
}  // namespace chipfall::test
