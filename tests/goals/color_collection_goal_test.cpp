// Collecting chips per colour: keys from the colour mask, counting, completion, save forms.
#include "goals/color_collection_goal.h"

#include <gtest/gtest.h>

#include "board/slot_content.h"
#include "goals_fixture.h"
#include "platform/log.h"

namespace chipfall {
namespace {

// Checks a goal that keeps a separate count for each colour, both in play and in its saved form.
// StartGoal writes the number of colours to "count" and the amounts to "count_0" and "count_1",
// starts the session and hands back its live goal. The play test then hits chips and compares the
// counts, while the save tests pass the goal's text through Deserialize into a fresh info, using
// the same parameter names.
class ColorCollectionGoalTest : public test::GoalsTest {
 protected:
  ColorCollectionGoal* StartGoal(int first, int second) {
    auto design = Design();
    auto& info = AddGoal(*design, "ColorCollectionGoal");
    info["count"].SetInt(2);
    info["count_0"].SetInt(first);
    info["count_1"].SetInt(second);
    Start(*design);
    return Goal<ColorCollectionGoal>();
  }
};

// The goal's keys are the real colours that the session's mask gives for Red and Green, so the
// board and the repainted chip must use mask colours too.
TEST_F(ColorCollectionGoalTest, ASecondColourWithNothingToCollectIsDoneAndFiveCompleteTheFirst) {
  auto* goal = StartGoal(5, 0);
  auto& mask = SessionInfo::current->colorMask;
  ItemColor first = mask.Get(ItemColor::Red), second = mask.Get(ItemColor::Green);
  ASSERT_EQ(goal->colorTarget.size(), 2u);
  EXPECT_EQ(goal->colorTarget[0].first, first);
  EXPECT_EQ(goal->colorTarget[1].first, second);
  EXPECT_EQ(goal->RemainingCounts(), (std::vector<int>{5, 0}));

  BuildBoard(first);
  std::vector<Slot*> slots(Slot::all().begin(), Slot::all().end());
  // A chip of the second colour is not counted (its count is already 0).
  ISlotContent::Repaint(slots[8]->chip(), second);
  slots[8]->Hit(nullptr);
  Frames(2);
  EXPECT_EQ(goal->Remaining(second), 0);
  for (int i = 0; i < 4; ++i) slots[i]->Hit(nullptr);
  Frames(2);
  EXPECT_EQ(goal->Remaining(first), 1);
  EXPECT_FALSE(goal->IsComplete());
  // One chip is still wanted but two are hit together, six in all for a target of five; the
  // reported count must stop at 0.
  slots[4]->Hit(nullptr);
  slots[5]->Hit(nullptr);
  Frames(2);
  EXPECT_TRUE(goal->IsComplete());
  EXPECT_EQ(goal->RemainingCounts(), (std::vector<int>{0, 0}));
}

// The finished colour is written as 0 instead of being left out, because an entry's position
// decides which "count_" parameter it restores.
TEST_F(ColorCollectionGoalTest, SavesTheCountsJoinedWithCommasAndRestoresEachEntry) {
  auto* goal = StartGoal(3, 0);
  pugi::xml_document doc;
  auto element = doc.append_child("ColorCollectionGoal");
  goal->Serialize(element);
  EXPECT_STREQ(element.attribute("count").value(), "3,0");

  LevelGoalInfo info(TemplateRef("ColorCollectionGoal"));
  goal->Deserialize(element, info);
  EXPECT_EQ(info["count"].Int(), 2);
  EXPECT_EQ(info["count_0"].Int(), 3);
  EXPECT_EQ(info["count_1"].Int(), 0);
}

// The bad second entry must not disturb the rest: "4" is still read, and the number of colours
// stays 2.
TEST_F(ColorCollectionGoalTest, AGarbledSavedCountIsReportedAndReadAsZero) {
  auto* goal = StartGoal(1, 1);
  pugi::xml_document doc;
  auto element = doc.append_child("ColorCollectionGoal");
  element.append_attribute("count").set_value("4,3x");
  LogCapture log;
  LevelGoalInfo info(TemplateRef("ColorCollectionGoal"));
  goal->Deserialize(element, info);
  EXPECT_TRUE(log.Contains("\"3x\"", LogLevel::Error));
  EXPECT_EQ(info["count"].Int(), 2);
  EXPECT_EQ(info["count_0"].Int(), 4);
  EXPECT_EQ(info["count_1"].Int(), 0);
}

}  // namespace
}  // namespace chipfall
