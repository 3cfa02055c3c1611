// The slot grid: falling topology through holes and walls, changed gravity, hits and colours.
#include "board/slot.h"

#include <gmock/gmock.h>

#include "board/hit_context.h"
#include "board/level_extension.h"
#include "board/slot_content.h"
#include "common/swap_board.h"

namespace chipfall::test {
namespace {

class SlotGridTest : public SwapBoardTest {
 protected:
  template <class T>
  T* Extension(const std::vector<std::pair<int2, std::vector<std::string>>>& flags) {
    LevelExtensionInfo info;
    for (auto& [p, names] : flags) {
      SlotExtension* e = info.At(p, true);
      for (auto& n : names) (*e)[n].SetBool(true);
    }
    auto* ext = new T();
    owned_.emplace_back(ext);
    ext->Setup(info);
    return ext;
  }
  std::vector<std::unique_ptr<ILevelExtension>> owned_;
};

TEST_F(SlotGridTest, AColumnFallsThroughAHoleToTheNextSlotBelow) {
  Board({"r", "#", "#", "."});
  EXPECT_EQ(At({0, 3})->FallingTarget(Side::Bottom), At({0, 0}));
  EXPECT_EQ(At({0, 3})->nearSlot[int(Side::Bottom)], nullptr);
  // The bottom row of the design has nowhere to fall.
  EXPECT_EQ(At({0, 0})->FallingTarget(Side::Bottom), nullptr);

  Play(PlayingMode::Gravity);
  Frames(60);
  EXPECT_THAT(Letters(), ::testing::ElementsAre(".", "#", "#", "r"));
}

TEST_F(SlotGridTest, AWallOnTheTopEdgeOfTheBottomSlotStopsTheFall) {
  Board({"r", "."});
  // "h" on the upper slot is a wall on its bottom edge.
  Extension<Wall>({{{0, 1}, {"h"}}});
  EXPECT_EQ(At({0, 1})->FallingTarget(Side::Bottom), nullptr);
  EXPECT_EQ((*At({0, 1}))[Side::Bottom], nullptr);
  EXPECT_EQ((*At({0, 0}))[Side::Top], nullptr);

  Play(PlayingMode::Gravity);
  Frames(60);
  EXPECT_THAT(Letters(), ::testing::ElementsAre("r", "."));
}

TEST_F(SlotGridTest, AWallCutsOnlyTheStraightLinks) {
  Board({"..", ".."});
  // "v" on (1, 0) is a wall on its left edge.
  Extension<Wall>({{{1, 0}, {"v"}}});
  EXPECT_EQ((*At({0, 0}))[Side::Right], nullptr);
  EXPECT_EQ((*At({1, 0}))[Side::Left], nullptr);
  EXPECT_EQ((*At({0, 0}))[Side::TopRight], At({1, 1}));
  EXPECT_EQ((*At({0, 1}))[Side::Right], At({1, 1}));
}

TEST_F(SlotGridTest, AWallAcrossAHoleStillLetsTheColumnFallPastIt) {
  // The wall is looked up only between existing neighbours; a hole keeps its walk.
  Board({"r", "#", "."});
  Extension<Wall>({{{0, 2}, {"h"}}});
  EXPECT_EQ(At({0, 2})->FallingTarget(Side::Bottom), At({0, 0}));
}

TEST_F(SlotGridTest, ChangedGravityRaisesListedSlotsAndFreezesTheRest) {
  Board({"..", ".r", "r."});
  Extension<AntiGravitation>({{{0, 0}, {"Top"}}});
  EXPECT_EQ(At({0, 0})->FallingTarget(Side::Top), At({0, 1}));
  EXPECT_EQ(At({0, 0})->falling.size(), 1u);
  EXPECT_TRUE(At({1, 1})->falling.empty());

  Play(PlayingMode::Gravity);
  Frames(60);
  // (0, 0) rose one slot and stopped in the unlisted (0, 1); (1, 1) never moved.
  EXPECT_THAT(Letters(), ::testing::ElementsAre("..", "rr", ".."));
}

TEST_F(SlotGridTest, HitsAreShieldedByABlockAndSummedWithout) {
  Board({"rr"});
  auto* block = Content::Emit<TestBlock>("TestBlock");
  block->Setup(At({0, 0}));
  auto* mod = Content::Emit<ScoringModifier>("ScoringModifier");
  mod->Setup(At({0, 0}));

  IChip* shielded = At({0, 0})->chip();
  EXPECT_EQ(At({0, 0})->Hit(HitContext::Make(HitReason::Matching)), 5);
  EXPECT_EQ(mod->hits, 0);
  EXPECT_FALSE(shielded->destroying());
  EXPECT_TRUE(HitProbe::log.empty());

  // No block: two modifiers (the probe gives 0) and the chip's 1 point add up.
  auto* second = Content::Emit<ScoringModifier>("ScoringModifier");
  second->points = 3;
  second->Setup(At({1, 0}));
  auto* mod2 = Content::Emit<ScoringModifier>("ScoringModifier");
  mod2->Setup(At({1, 0}));
  EXPECT_EQ(At({1, 0})->Hit(HitContext::Make(HitReason::Matching)), 3 + 2 + 1);
  EXPECT_TRUE(At({1, 0})->chip()->destroying());
}

TEST_F(SlotGridTest, AnInactiveSlotIgnoresHits) {
  Board({"rr"});
  At({1, 0})->isActiveSlot = false;
  IChip* chip = At({1, 0})->chip();
  EXPECT_EQ(At({1, 0})->Hit(HitContext::Make(HitReason::Matching)), 0);
  EXPECT_FALSE(chip->destroying());
  EXPECT_TRUE(HitProbe::log.empty());
}

TEST_F(SlotGridTest, SlotColourFollowsTheBlockOverTheChip) {
  Board({"rrr"});
  Content::Emit<TestBlock>("TestBlock")->Setup(At({0, 0}));
  auto* colored = Content::Emit<ColoredTestBlock>("ColoredTestBlock");
  colored->c = ItemColor::Blue;
  colored->Setup(At({1, 0}));
  EXPECT_EQ(At({0, 0})->color(), ItemColor::Unknown);
  EXPECT_EQ(At({1, 0})->color(), ItemColor::Blue);
  EXPECT_EQ(At({2, 0})->color(), ItemColor::Red);
}

TEST_F(SlotGridTest, RepaintColoursTheBlockAndLeavesTheChipUnder) {
  Board({"r"});
  auto* colored = Content::Emit<ColoredTestBlock>("ColoredTestBlock");
  colored->Setup(At({0, 0}));
  At({0, 0})->Repaint(ItemColor::Green);
  EXPECT_EQ(colored->color(), ItemColor::Green);
  EXPECT_EQ(At({0, 0})->chip()->colorOr(), ItemColor::Red);
  // Not a colour at all: nothing changes.
  At({0, 0})->Repaint(ItemColor::Universal);
  EXPECT_EQ(colored->color(), ItemColor::Green);
}

}  // namespace
}  // namespace chipfall::test
