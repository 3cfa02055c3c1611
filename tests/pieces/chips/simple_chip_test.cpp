// The ordinary chip: its point for the session score, its animation wait, its default role.
#include "pieces/chips/simple_chip.h"

#include <gtest/gtest.h>

#include "board/piece_capabilities.h"
#include "level/slot_settings.h"
#include "pieces/board_fixture.h"

namespace chipfall::test {
namespace {

class SimpleChipTest : public PieceBoardTest {
 protected:
  void SetUp() override {
    PieceBoardTest::SetUp();
    AddTemplate<SimpleChip>("SimpleChip",
                            [](SimpleChip& c) { c.animator.AddClip("Destroying", 0.2f); });
  }
};

TEST_F(SimpleChipTest, DestroyedChipAddsOnePointAndLeavesAfterItsAnimation) {
  MakeBoard(2, 1);
  auto* chip = Place<SimpleChip>("SimpleChip", {0, 0});
  Slot* slot = Slot::all().Get({0, 0});
  EXPECT_EQ(slot->HitAndScore(nullptr), 1);
  EXPECT_TRUE(chip->destroying());

  Frames(10);  // past the lead-in, inside the 0.2 s clip
  EXPECT_EQ(SessionInfo::current->score, 1);
  EXPECT_EQ(slot->chip(), chip);
  Frames(15);
  EXPECT_EQ(slot->chip(), nullptr);
  EXPECT_EQ(SessionInfo::current->score, 1);
}

TEST_F(SimpleChipTest, ChipWithoutADestroyingClipLeavesAtOnce) {
  AddTemplate<SimpleChip>("BareChip");
  MakeBoard(1, 1);
  Place<SimpleChip>("BareChip", {0, 0});
  Slot::all().Get({0, 0})->HitAndScore(nullptr);
  Frames(5);  // one frame, then the 0.05 s lead-in
  EXPECT_EQ(Slot::all().Get({0, 0})->chip(), nullptr);
}

TEST_F(SimpleChipTest, IsTheDefaultContentOfAnyNewSlot) {
  SimpleChip chip;
  LevelDesign design;
  SlotSettings settings;
  EXPECT_TRUE(chip.CanBeSetInNewSlot(design, settings));
  EXPECT_NE(dynamic_cast<IShuffled*>(&chip), nullptr);
}

}  // namespace
}  // namespace chipfall::test
