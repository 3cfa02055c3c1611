// Chip motion: falling speed across slots, landing, explosion pushes and the falling models.
#include <gmock/gmock.h>

#include "board/chip_physic.h"
#include "board/gravity_lockers.h"
#include "board/slot_content.h"
#include "board/slot_generator.h"
#include "common/swap_board.h"

namespace chipfall::test {
namespace {

using ::testing::ElementsAre;

/// A simple chip that counts its landing reactions.
class LandingChip : public SimpleChip {
  CHIPFALL_LIVE_CLASS(LandingChip)
 public:
  int landings = 0;
  void OnLand() override {
    ++landings;
    SimpleChip::OnLand();
  }
};

class ChipMotionTest : public SwapBoardTest {
 protected:
  void SetUp() override {
    SwapBoardTest::SetUp();
    AddTemplate<LandingChip>("LandingChip");
    Content::main->AddTemplate("Generator", std::make_unique<SlotGenerator>(), "Board");
  }
  LandingChip* Lander(int2 p) { return Place<LandingChip>("LandingChip", p, ItemColor::Red); }
};

TEST_F(ChipMotionTest, AFallOverSeveralSlotsKeepsItsSpeedAndLandsOnce) {
  Board({".", ".", ".", "."});
  auto* chip = Lander({0, 3});
  Play(PlayingMode::Gravity);
  std::vector<float> speeds;
  std::vector<int> rows;
  for (int i = 0; i < 90; ++i) {
    Frames(1);
    speeds.push_back(chip->velocity);
    rows.push_back(chip->slot->y());
  }
  EXPECT_EQ(chip->slot, At({0, 0}));
  EXPECT_EQ(chip->landings, 1);
  EXPECT_EQ(chip->velocity, 0);
  EXPECT_EQ(chip->localPosition, float3{});
  // From the first movement frame to the landing the speed never drops: the hand-overs at the
  // slot centres do not stop the chip.
  size_t first = 0;
  while (first < speeds.size() && speeds[first] == 0) ++first;
  size_t landed = first;
  while (landed < speeds.size() && speeds[landed] != 0) ++landed;
  ASSERT_LT(landed, speeds.size());
  for (size_t i = first + 1; i < landed; ++i) EXPECT_GE(speeds[i], speeds[i - 1]) << i;
  EXPECT_GT(speeds[landed - 1], 4.0f + 20.0f / 60.0f * 3);
  EXPECT_EQ(rows[first], 2);
  // Nothing moves afterwards and no second landing plays.
  Frames(30);
  EXPECT_EQ(chip->landings, 1);
}

TEST_F(ChipMotionTest, TheNextFallStartsAgainFromTheStartSpeed) {
  Board({"r", ".", "r"});
  auto* chip = Lander({0, 1});
  Play(PlayingMode::Gravity);
  Frames(3);
  EXPECT_EQ(chip->velocity, 0);
  At({0, 0})->chip()->Hide();
  EXPECT_EQ(At({0, 0})->chip(), nullptr);
  Frames(1);
  // One frame of acceleration on top of the start speed.
  EXPECT_NEAR(chip->velocity, 4.0f + 20.0f / 60.0f, 1e-4);
}

TEST_F(ChipMotionTest, ChipsDoNotFallOutsideGravity) {
  for (PlayingMode m : {PlayingMode::Wait, PlayingMode::Matching, PlayingMode::Reaction,
                        PlayingMode::Shuffle, PlayingMode::Bonus}) {
    SCOPED_TRACE(PlayingModeName(m));
    Board({"r", "."});
    Play(m);
    Frames(40);
    EXPECT_THAT(Letters(), ElementsAre("r", "."));
    TearDown();
    SetUp();
  }
}

TEST_F(ChipMotionTest, AGravityLockerFreezesHandOvers) {
  Board({"r", "."});
  Play(PlayingMode::Gravity);
  SceneObject locker;
  GravityLockers::Add(&locker);
  Frames(40);
  EXPECT_THAT(Letters(), ElementsAre("r", "."));
  GravityLockers::Remove(&locker);
  Frames(40);
  EXPECT_THAT(Letters(), ElementsAre(".", "r"));
}

TEST_F(ChipMotionTest, ExplosionPushIsZeroAtTheCentreAndTheRim) {
  Board({"rrr"});
  IChip* centre = At({0, 0})->chip();
  IChip* third = At({1, 0})->chip();
  IChip* rim = At({2, 0})->chip();
  float off = 0.7f;
  // Radius 3 slots: the middle chip is a third of the way out, the last one on the rim.
  float radius = 2 * off;
  IChip::Explode(centre->worldPosition(), radius, 2.0f);
  EXPECT_EQ(centre->impuls, float3{});
  EXPECT_NEAR(rim->impuls.length(), 0.0f, 1e-5);
  // |d| × F × (1 − |d|/r)², pointing away from the centre, flat.
  float expected = off * 2.0f * 0.25f;
  EXPECT_NEAR(third->impuls.x, expected, 1e-4);
  EXPECT_EQ(third->impuls.y, 0);
  EXPECT_EQ(third->impuls.z, 0);
}

TEST_F(ChipMotionTest, ExplosionSkipsChipsUnderABlockAndOutOfRange) {
  Board({"rrr"});
  Content::Emit<TestBlock>("TestBlock")->Setup(At({1, 0}));
  IChip::Explode(At({0, 0})->worldPosition() + float3{0.1f, 0, 0}, 1.0f, 1.0f);
  EXPECT_EQ(At({1, 0})->chip()->impuls, float3{});
  EXPECT_EQ(At({2, 0})->chip()->impuls, float3{});
  EXPECT_NE(At({0, 0})->chip()->impuls, float3{});
}

TEST_F(ChipMotionTest, AnImpulseIsCappedAtSixBeforeItMovesTheChip) {
  Board({"r"});
  IChip* chip = At({0, 0})->chip();
  Play(PlayingMode::Wait);
  chip->AddImpuls(float3{10, 0, 0});
  Frames(1);
  // Moved by the capped push, then drifted back by its own offset: 0.1 × (1 − 1/60).
  EXPECT_NEAR(chip->localPosition.x, 0.1f * (1 - 1 / 60.0f), 1e-4);
  // The chip springs back and comes to rest on its centre.
  Frames(240);
  EXPECT_EQ(chip->impuls, float3{});
  EXPECT_NEAR(chip->localPosition.length(), 0.0f, 0.2f);
}

struct SlideCase {
  const char* name;
  bool chipAbove;
  bool generatorFeedsTheTarget;
  bool slides;
};

class RealisticSlideTest : public ChipMotionTest,
                           public ::testing::WithParamInterface<SlideCase> {};

TEST_P(RealisticSlideTest, SlidesIntoAnUnreachableLowerLeftSlotOnlyWithNoChipAbove) {
  const SlideCase& c = GetParam();
  // (1, 1) stands over a hole at the bottom edge; its lower-left (0, 0) is empty and has a hole
  // above it, so no straight fall can fill it.
  Board({c.chipAbove ? "#r" : "#.", "#r", ".#"});
  auto* physic = dynamic_cast<RealisticChipPhysic*>(IChipPhysic::Find("Realistic"));
  ASSERT_NE(physic, nullptr);
  session().chipPhysic = physic;
  if (c.generatorFeedsTheTarget) Content::Emit<SlotGenerator>("Generator")->Setup(At({0, 0}));
  physic->OnStartFalling(PlayingMode::Gravity);
  EXPECT_EQ(physic->straightSlots.size(), c.generatorFeedsTheTarget ? 1u : 0u);

  Play(PlayingMode::Gravity);
  Frames(60);
  if (c.slides)
    EXPECT_THAT(Letters(), ElementsAre("#.", "#.", "r#"));
  else
    EXPECT_EQ(At({1, 1})->chip()->colorOr(), ItemColor::Red);
  EXPECT_EQ(At({0, 0})->chip() != nullptr, c.slides);
}

INSTANTIATE_TEST_SUITE_P(Cases, RealisticSlideTest,
                         ::testing::Values(SlideCase{"Free", false, false, true},
                                           SlideCase{"ChipAbove", true, false, false},
                                           SlideCase{"ReachableByAGenerator", false, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChipMotionTest, RealisticSlidesAroundABlockedSideEvenWithAChipAbove) {
  // The left neighbour holds a block: the chip goes around it whatever stands above.
  Board({"#r", "rr", ".#"});
  Content::Emit<TestBlock>("TestBlock")->Setup(At({0, 1}));
  session().chipPhysic = IChipPhysic::Find("Realistic");
  Play(PlayingMode::Gravity);
  Frames(60);
  ASSERT_NE(At({0, 0})->chip(), nullptr);
  // The chip above followed into the freed slot.
  EXPECT_NE(At({1, 1})->chip(), nullptr);
  EXPECT_EQ(At({1, 2})->chip(), nullptr);
}

TEST_F(ChipMotionTest, StraightIsTheDefaultModel) {
  EXPECT_STREQ(IChipPhysic::defaultPhysic()->name(), "Straight");
  EXPECT_EQ(IChipPhysic::Find(""), IChipPhysic::defaultPhysic());
  EXPECT_EQ(IChipPhysic::Find("Sideways"), IChipPhysic::defaultPhysic());
  EXPECT_STREQ(IChipPhysic::Find("Realistic")->name(), "Realistic");
}

}  // namespace
}  // namespace chipfall::test
