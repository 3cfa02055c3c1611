// A chips provider: its delivery rhythm, AddChips, and its saved state, including a save that
// names templates which are gone.
#include "board/chips_provider.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/swap_board.h"
#include "framework/urandom.h"
#include "pieces/extra_chips/pearl.h"
#include "platform/platform_random.h"
#include "platform/scheduler.h"

namespace chipfall::test {
namespace {

// Runs a ChipsProvider on a fully filled 4×4 board and judges it by the number of pearls standing
// on the slots. Turns are played by starting the provider's reactor routine and stepping frames
// until it finishes; AddChips is run the same way, past the turn counter. Saved state is checked
// in both directions through an XML node: one test writes it and looks the provider up by the
// node's name, the others restore from a hand-built node.
class ChipsProviderTest : public SwapBoardTest {
 protected:
  void SetUp() override {
    SwapBoardTest::SetUp();
    AddTemplate<Pearl>("Pearl");
    // A fixed seed makes the random draws repeat from run to run.
    PlatformRandom::Seed(7);
    // Each row is the one above shifted by a letter, so no two neighbours are equal and no match
    // stands ready. It holds no pearls, so every pearl counted later was delivered.
    Board({"rgby", "gbyr", "byrg", "yrgb"});
  }

  static int Pearls() {
    int n = 0;
    for (Slot* s : Slot::all())
      if (s->chip() && dynamic_cast<Pearl*>(s->chip())) ++n;
    return n;
  }

  /// Runs a sequence to its end, frame by frame.
  static void RunToEnd(Routine r) {
    TaskId id = Scheduler::Start(std::move(r));
    // The limit of 600 frames turns a routine that never ends into a failure instead of a hang.
    for (int i = 0; i < 600 && Scheduler::IsRunning(id); ++i) Frames(1);
    ASSERT_FALSE(Scheduler::IsRunning(id));
  }

  // The returned node is only a handle into `doc`, so the caller's document must outlive it.
  static pugi::xml_node Saved(pugi::xml_document& doc, const char* prefabs) {
    pugi::xml_node n = doc.append_child(ChipsProvider::kindName);
    n.append_attribute("moves").set_value(2);
    n.append_attribute("period").set_value("(4,6)");
    n.append_attribute("count").set_value("(1,3)");
    n.append_attribute("prefabs").set_value(prefabs);
    return n;
  }
};

TEST_F(ChipsProviderTest, APeriodOfFiveDeliversTwoChipsEveryFifthTurn) {
  ChipsProvider p({5, 5}, {1, 1}, {TemplateRef("Pearl")});
  EXPECT_EQ(p.moves, 5);
  std::vector<int> pearlsAfterTurn;
  for (int turn = 1; turn <= 11; ++turn) {
    RunToEnd(p.GetReactorLogic()());
    pearlsAfterTurn.push_back(Pearls());
  }
  // The counter starts at 5, so turns 5 and 10 deliver and turn 11 leaves it at 4. A delivery adds
  // two pearls here although the count range is {1, 1}.
  EXPECT_EQ(pearlsAfterTurn, (std::vector<int>{0, 0, 0, 0, 2, 2, 2, 2, 2, 4, 4}));
  EXPECT_EQ(p.moves, 4);
}

TEST_F(ChipsProviderTest, ANegativeCountIsDrawnFromTheCountRange) {
  ChipsProvider p({1, 1}, {3, 3}, {TemplateRef("Pearl")});
  RunToEnd(p.AddChips(-1));
  EXPECT_EQ(Pearls(), 3);
  RunToEnd(p.AddChips(1));
  EXPECT_EQ(Pearls(), 4);
}

TEST_F(ChipsProviderTest, SavedStateComesBackThroughItsKindName) {
  ChipsProvider p({4, 6}, {1, 3}, {TemplateRef("Pearl"), TemplateRef("SimpleChip")});
  // 3 lies outside the period of 4 to 6, so a fresh draw from the period could not pass for the
  // restored value.
  p.moves = 3;
  pugi::xml_document doc;
  pugi::xml_node n = doc.append_child(p.KindName().c_str());
  p.Serialize(n);
  EXPECT_STREQ(n.attribute("moves").as_string(), "3");
  EXPECT_STREQ(n.attribute("period").as_string(), "(4,6)");
  EXPECT_STREQ(n.attribute("count").as_string(), "(1,3)");
  EXPECT_STREQ(n.attribute("prefabs").as_string(), "Pearl,SimpleChip");

  auto kind = SessionInfo::reactionProviderKinds().find(n.name());
  ASSERT_NE(kind, SessionInfo::reactionProviderKinds().end());
  auto restored = std::dynamic_pointer_cast<ChipsProvider>(kind->second());
  ASSERT_TRUE(restored);
  restored->Deserizalie(n);
  EXPECT_EQ(restored->moves, 3);
  EXPECT_EQ(restored->movesPeriod.ToString(), "(4,6)");
  EXPECT_EQ(restored->chipsCount.ToString(), "(1,3)");
  ASSERT_EQ(restored->templates.size(), 2u);
  EXPECT_EQ(restored->templates[0].name, "Pearl");
  EXPECT_EQ(restored->templates[1].name, "SimpleChip");
}

// A save from an older content set may name templates that no longer exist (or are no chips):
// they are dropped, and a provider left with none delivers nothing when its turn comes.
TEST_F(ChipsProviderTest, RestoredNamesThatAreGoneAreSkippedAndAnEmptyListDeliversNothing) {
  struct Case {
    const char* prefabs;
    std::vector<std::string> kept;
  };
  // In the first list OldPearl is unknown, the double comma gives an empty name and TestBlock is
  // no chip, which leaves Pearl alone.
  const std::vector<Case> cases = {
      {"OldPearl,Pearl,,TestBlock", {"Pearl"}},
      {"OldPearl,Nothing", {}},
      {"", {}},
      {",", {}},
  };
  for (const Case& c : cases) {
    pugi::xml_document doc;
    ChipsProvider p;
    p.Deserizalie(Saved(doc, c.prefabs));
    std::vector<std::string> kept;
    for (auto& t : p.templates) kept.push_back(t.name);
    EXPECT_EQ(kept, c.kept) << c.prefabs;
    EXPECT_EQ(p.moves, 2);
  }
  pugi::xml_document doc;
  ChipsProvider p;
  p.Deserizalie(Saved(doc, "OldPearl"));
  const auto before = Letters();
  // The saved counter is 2, so three turns run past the one where a delivery falls due. AddChips
  // then asks for one directly, without the counter.
  for (int turn = 0; turn < 3; ++turn) RunToEnd(p.GetReactorLogic()());
  RunToEnd(p.AddChips(-1));
  EXPECT_EQ(Letters(), before);
  EXPECT_EQ(Pearls(), 0);
}

TEST_F(ChipsProviderTest, ADamagedRangeKeepsItsDefaultAndTheRestRestores) {
  pugi::xml_document doc;
  pugi::xml_node n = Saved(doc, "Pearl");
  // Only this attribute is unreadable; the count and the templates must still be restored.
  n.attribute("period").set_value("soon");
  ChipsProvider p;
  p.Deserizalie(n);
  EXPECT_EQ(p.movesPeriod.ToString(), "(0,0)");
  EXPECT_EQ(p.chipsCount.ToString(), "(1,3)");
  ASSERT_EQ(p.templates.size(), 1u);
}

}  // namespace
}  // namespace chipfall::test
