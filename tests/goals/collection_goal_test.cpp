// Collecting pieces of one kind: counting, completion, save forms and the deep-level window.
#include "goals/collection_goal.h"

#include <gtest/gtest.h>

#include "board/slot_content.h"
#include "goals_fixture.h"

namespace chipfall {
namespace {

// Checks how a collection goal counts destroyed target pieces. A test puts the goal and its count
// into a design, calls Start to create the session with its goal, and builds a board where pieces
// are needed. Hits on slots then drive the count, which is read back from the live goal. Start has
// to come before BuildBoard, which takes its points from the session's active area.
class CollectionGoalTest : public test::GoalsTest {
 protected:
  // Two frames pass after the hit so that the goal has counted the piece before the caller looks
  // at it.
  void Destroy(int2 p) {
    Slot::HasSlot(p)->Hit(nullptr);
    Frames(2);
  }
};

TEST_F(CollectionGoalTest, ACountOfZeroIsCompleteFromTheStart) {
  auto design = Design();
  AddGoal(*design, "CollectionGoal")["count"].SetInt(0);
  Start(*design);
  auto* goal = Goal<CollectionGoal>();
  EXPECT_TRUE(goal->IsComplete());
  EXPECT_EQ(goal->RemainingCounts(), std::vector<int>{0});
}

// With a count of 2, the bomb leaves it at 2, the chips at x 0 and 1 take it to 1 and then 0, and
// the chip at x 2 must not push it to -1.
TEST_F(CollectionGoalTest, CountsTargetPiecesUntilTheCountIsReached) {
  auto design = Design();
  AddGoal(*design, "CollectionGoal")["count"].SetInt(2);
  Start(*design);
  BuildBoard();
  // A bomb is no plain chip: it does not count.
  Slot* bombSlot = Slot::HasSlot({2, 2});
  ISlotContent* chip = bombSlot->chip();
  bombSlot->DetachContent(chip);
  chip->Hide();
  Content::Emit<ISlotContent>("LineBombH")->Setup(bombSlot);
  auto* goal = Goal<CollectionGoal>();
  Destroy({2, 2});
  EXPECT_EQ(goal->count, 2);
  Destroy({0, 0});
  EXPECT_EQ(goal->RemainingCounts(), std::vector<int>{1});
  EXPECT_FALSE(goal->IsComplete());
  Destroy({1, 0});
  EXPECT_TRUE(goal->IsComplete());
  Destroy({2, 0});
  EXPECT_EQ(goal->count, 0) << "a piece destroyed after the count is reached is not counted";
}

TEST_F(CollectionGoalTest, ClearingEveryTargetCompletesWhenNoneIsLeft) {
  auto proto = std::make_unique<CollectionGoal>();
  proto->target = TemplateRef("SimpleChip");
  proto->toDestroyAllTargets = true;
  content->AddTemplate("ClearChips", std::move(proto));
  auto design = Design({2, 1});
  // The 99 plays no part in this mode: the goal reports the 2 chips standing on the 2 x 1 board.
  AddGoal(*design, "ClearChips")["count"].SetInt(99);
  Start(*design);
  BuildBoard();
  auto* goal = Goal<CollectionGoal>();
  EXPECT_EQ(goal->RemainingCounts(), std::vector<int>{2});
  Slot::HasSlot({0, 0})->Hit(nullptr);
  Slot::HasSlot({1, 0})->Hit(nullptr);
  EXPECT_TRUE(goal->IsComplete()) << "pieces being destroyed no longer count as left";
  pugi::xml_document doc;
  goal->Serialize(doc.append_child("ClearChips"));
  EXPECT_FALSE(doc.first_child().attribute("count"));
}

TEST_F(CollectionGoalTest, SavesAndRestoresTheRemainingCount) {
  auto design = Design();
  AddGoal(*design, "CollectionGoal")["count"].SetInt(7);
  Start(*design);
  pugi::xml_document doc;
  auto element = doc.append_child("CollectionGoal");
  Goal<CollectionGoal>()->Serialize(element);
  EXPECT_STREQ(element.attribute("count").value(), "7");

  LevelGoalInfo info(TemplateRef("CollectionGoal"));
  Content::GetTemplate<CollectionGoal>("CollectionGoal")->Deserialize(element, info);
  EXPECT_EQ(info["count"].Int(), 7);
  // An element without the attribute must leave the parameter unset; a stored 0 would mean a goal
  // that is complete from the start.
  LevelGoalInfo none(TemplateRef("CollectionGoal"));
  Content::GetTemplate<CollectionGoal>("CollectionGoal")->Deserialize(doc.append_child("x"), none);
  EXPECT_FALSE(none.HasParameter("count"));
}

TEST_F(CollectionGoalTest, DeepWindowFollowsTheHighestTargetBelowIt) {
  auto design = Design({2, 4});
  design->deep = true;
  design->deepHeight = 12;
  AddGoal(*design, "CollectionGoal")["count"].SetInt(3);
  auto& session = Start(*design);
  EXPECT_EQ(session.deepIndex, 8);
  // Build the whole design: bombs everywhere, the targets on rows 5 and 2.
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 2; ++x) {
      // BuildBoard would fill just the active rows, 8 to 11 here, so the slots are made by hand to
      // place targets below the window.
      auto* slot = Content::Emit<Slot>("Slot");
      slot->position = {x, y};
      Slot::all().Add(slot);
      bool target = (x == 0 && (y == 5 || y == 2));
      Content::Emit<ISlotContent>(target ? "SimpleChip" : "LineBombH")->Setup(slot);
    }
  Slot::InitializeAll();
  auto* goal = Goal<CollectionGoal>();
  EXPECT_EQ(goal->GetDirection(), DeepLevelDirection::Down);
  // Row 5 is the highest target under the window. The change of -5 takes the index from 8 to 3, so
  // that two rows show beneath that target.
  EXPECT_EQ(goal->ChangeDeepIndex(), 5 - 2 - 8);
  session.deepIndex = 4;
  // The area moves along with the index before the active slots are worked out again; rows 4 to 7
  // then hold the target on row 5.
  session._activeArea.position.y = 4;
  Slot::CalculateActiveSlots();
  EXPECT_EQ(goal->ChangeDeepIndex(), 0) << "a target inside the window keeps it still";
}

}  // namespace
}  // namespace chipfall
