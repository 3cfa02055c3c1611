// Reading and writing a dialogue's actions document.
#include <gmock/gmock.h>

#include "app/register_classes.h"
#include "dialogues/action_add_bomb.h"
#include "dialogues/action_character.h"
#include "dialogues/action_delay.h"
#include "dialogues/action_helper.h"
#include "dialogues/action_info.h"
#include "dialogues/action_say.h"
#include "platform/log.h"

namespace chipfall::test {
namespace {

// Feeds action documents as text to ReadActions and checks the resulting objects through their
// display texts, their written form and, for the helper, a field. The fixture registers the
// classes first and gathers log messages in a list, so a test can tell a silently accepted
// document from one whose elements were reported and dropped.
class ActionInfoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterAllClasses();
    // The listener captures this fixture, so TearDown must remove it before the object is
    // destroyed.
    token_ = Log::AddListener([this](LogLevel, const std::string& m) { logged.push_back(m); });
    Log::MuteDefaultSink(true);
  }
  void TearDown() override {
    Log::RemoveListener(token_);
    Log::MuteDefaultSink(false);
  }
  std::vector<std::string> logged;

 private:
  int token_ = 0;
};

TEST_F(ActionInfoTest, DisplayNamesDropActionAndSpaceTheWords) {
  struct Case {
    const char* cls;
    const char* name;
  };
  // The last case has no Action prefix and comes back unchanged.
  for (Case c : {Case{"ActionWaitNextMove", "Wait Next Move"}, Case{"ActionSay", "Say"},
                 Case{"ActionAddBomb", "Add Bomb"}, Case{"Delay", "Delay"}}) {
    EXPECT_EQ(ActionInfo::DisplayName(c.cls), c.name);
  }
}

TEST_F(ActionInfoTest, UnknownAndUnreadableElementsAreDroppedTheRestKeepTheirOrder) {
  // The first delay and the final say survive. The unknown jump, the helper with looping 7, the
  // bomb whose slot list holds one bad entry and the delay that is not a number are each dropped
  // whole.
  auto actions = ReadActions(
      "<actions>"
      "<ActionDelay>0.5</ActionDelay>"
      "<ActionJump height=\"3\"/>"
      "<ActionHelper slots=\"(1, 1)\" looping=\"7\"/>"
      "<ActionAddBomb prefab=\"LineBombH\" slots=\"(1, 1);nonsense\"/>"
      "<ActionDelay>soon</ActionDelay>"
      "<ActionSay corner=\"1\" localized=\"0\" text=\"Hi\"/>"
      "</actions>",
      "test");
  ASSERT_EQ(actions.size(), 2u);
  EXPECT_EQ(actions[0]->ToString(), "Delay");
  EXPECT_EQ(actions[0]->GetDetails(), "0.50 sec.");
  EXPECT_EQ(actions[1]->ToString(), "Say");
  EXPECT_EQ(actions[1]->GetDetails(), "Right: Hi");
  // One message for each element left out.
  EXPECT_EQ(logged.size(), 4u);
  // Messages come in document order, so the first belongs to the jump.
  EXPECT_THAT(logged[0], ::testing::HasSubstr("<ActionJump> is not known"));
}

TEST_F(ActionInfoTest, ADocumentThatIsNotXmlGivesNoActions) {
  // The closing actions tag is missing, so even the well-formed delay inside is not returned, and
  // a single message covers the whole document.
  EXPECT_TRUE(ReadActions("<actions><ActionDelay>1</ActionDelay>", "test").empty());
  EXPECT_EQ(logged.size(), 1u);
  EXPECT_TRUE(ReadActions("", "test").empty());
}

TEST_F(ActionInfoTest, ActionsReadBackAsTheyWereWritten) {
  const std::string doc =
      "<actions>"
      "<ActionDelay>1.5</ActionDelay>"
      "<ActionAddBomb prefab=\"SquareBomb\" slots=\"(1, 2);(3, -1)\"/>"
      "<ActionAddBomb/>"
      "<ActionHighlightSlots slots=\"(0, 0)\" autohide=\"1\"/>"
      "<ActionLimitInteraction disable=\"1\"/>"
      "<ActionWaitNextMove skip=\"1\"/>"
      "<ActionHelper slots=\"(0, 0);(1, 0)\" looping=\"2\" autohide=\"0\"/>"
      "<ActionCharacter prefab=\"Fox\" corner=\"1\" type=\"1\" pose=\"idle\"/>"
      "<ActionSay corner=\"0\" localized=\"1\" key=\"hello\"/>"
      "<ActionSettings mBooster=\"0\" sBooster=\"1\" rollback=\"1\" hints=\"0\" keyPath=\"l1\"/>"
      "</actions>";
  auto actions = ReadActions(doc, "test");
  ASSERT_EQ(actions.size(), 10u);
  // The comparison is on exact text, so attribute order and the omission of absent attributes
  // count too: the bomb without attributes must come back as an empty element.
  EXPECT_EQ(WriteActions(actions), doc);
  EXPECT_EQ(actions[1]->GetDetails(), "SquareBomb x2");
  // With neither prefab nor slots the details fall back to N/A and a count of 0.
  EXPECT_EQ(actions[2]->GetDetails(), "N/A x0");
  EXPECT_EQ(actions[7]->GetDetails(), "Right, Hide, idle");
  EXPECT_EQ(actions[8]->GetDetails(), "Left: @hello");
  EXPECT_TRUE(logged.empty());
}

TEST_F(ActionInfoTest, BooleansAreTrueOnlyForOne) {
  auto actions = ReadActions(
      "<actions><ActionHelper slots=\"(0, 0)\" autohide=\"true\"/><ActionHelper slots=\"(0, 0)\"/>"
      "</actions>",
      "test");
  ASSERT_EQ(actions.size(), 2u);
  // The text "true" reads as false because only "1" counts as true.
  EXPECT_FALSE(dynamic_cast<ActionHelper&>(*actions[0]).autohide);
  // Absent, the hand hides itself after the move.
  EXPECT_TRUE(dynamic_cast<ActionHelper&>(*actions[1]).autohide);
}

}  // namespace
}  // namespace chipfall::test
