// Generators: when they create chips, which kind, and the extended generator's weighted cases.
#include "board/slot_generator.h"

#include <gmock/gmock.h>

#include "board/piece_capabilities.h"
#include "board/slot_content.h"
#include "common/swap_board.h"

namespace chipfall::test {
namespace {

/// A chip kind created when its slot's condition is on.
class ConditionChip : public SimpleChip, public IGeneratedWithCondition {
  CHIPFALL_LIVE_CLASS(ConditionChip)
 public:
  // The kind's own condition is always met, so the setting of the slot alone decides whether it is
  // created.
  bool GenerationCondition() override { return true; }
};

/// A chip kind created with its slot's probability.
class ChanceChip : public SimpleChip, public IGeneratedWithProbability {
  CHIPFALL_LIVE_CLASS(ChanceChip)
};

// The fixture adds the generators and two test chips to the swap board as templates. A chip's
// template name is also what a generator's settings refer to, as in "condition_ConditionChip", so
// the two must agree. Column builds the board and Kinds reads the result.
class SlotGeneratorTest : public SwapBoardTest {
 protected:
  void SetUp() override {
    SwapBoardTest::SetUp();
    AddTemplate<ConditionChip>("ConditionChip");
    AddTemplate<ChanceChip>("ChanceChip");
    Content::main->AddTemplate("Generator", std::make_unique<SlotGenerator>(), "Board");
    Content::main->AddTemplate("GeneratorExtended", std::make_unique<SlotGeneratorExtended>(),
                               "Board");
  }
  /// A column of `height` empty slots with a generator on top, set up from `info`.
  void Column(int height, SlotContent info) {
    Board(std::vector<std::string>(height, "."));
    auto* g = Content::Emit<ISlotContent>(info.name.c_str());
    g->Setup(At({0, height - 1}));
    // The settings are applied after Setup, because this call passes on the slot that the
    // generator has just been given.
    dynamic_cast<INeedToBeSetup*>(g)->OnSetupByContentInfo(g->slot, info);
  }
  /// Template names of the column's chips, bottom first.
  static std::vector<std::string> Kinds() {
    std::vector<std::string> out;
    // The walk goes up from y = 0 and ends at the first position without a slot; a slot without a
    // chip gives "-".
    for (int y = 0; Slot* s = Slot::HasSlot(0, y); ++y)
      out.push_back(s->chip() ? s->chip()->original->name : "-");
    return out;
  }
};

TEST_F(SlotGeneratorTest, AnEmptyGeneratorSlotWakesWaitIntoGravityWithinOneDelay) {
  Column(1, SlotContent("Generator", SlotContent::Type::Modifier));
  Play(PlayingMode::Wait);
  Frames(11);
  EXPECT_EQ(rule()->mode, PlayingMode::Wait);
  // The mode still holds after 11 frames and has changed by the 13th, which brackets the delay
  // without tying the test to one exact frame.
  Frames(2);
  EXPECT_EQ(rule()->mode, PlayingMode::Gravity);
  EXPECT_THAT(Kinds(), ::testing::ElementsAre("SimpleChip"));
}

TEST_F(SlotGeneratorTest, NothingIsCreatedOutsideGravity) {
  for (PlayingMode m : {PlayingMode::Matching, PlayingMode::Reaction, PlayingMode::Shuffle,
                        PlayingMode::TargetChecking}) {
    SCOPED_TRACE(PlayingModeName(m));
    Column(2, SlotContent("Generator", SlotContent::Type::Modifier));
    Play(m);
    // 60 frames are far more than the 13 within which an empty generator slot acts in Wait, so a
    // chip would have had time to appear.
    Frames(60);
    EXPECT_THAT(Kinds(), ::testing::ElementsAre("-", "-"));
    // Each mode gets a fresh board. SetUp also runs after the last mode, so the closing TearDown
    // of the test again has a board to take down.
    TearDown();
    SetUp();
  }
}

TEST_F(SlotGeneratorTest, AConditionalKindWinsOverACertainProbability) {
  SlotContent info("Generator", SlotContent::Type::Modifier);
  info["condition_ConditionChip"].SetBool(true);
  // A probability of 1 would be met on every draw, so only the precedence of the condition can
  // keep this kind out.
  info["probability_ChanceChip"].Float = 1;
  Column(2, info);
  Play(PlayingMode::Gravity);
  Frames(60);
  EXPECT_THAT(Kinds(), ::testing::ElementsAre("ConditionChip", "ConditionChip"));
}

TEST_F(SlotGeneratorTest, AChargeComesFirstThenTheMasks) {
  SlotContent info("Generator", SlotContent::Type::Modifier);
  info["probability_ChanceChip"].Float = 1;
  info["_charge"].Text = "0;1;2";
  Column(5, info);
  Play(PlayingMode::Gravity);
  Frames(150);
  // The first chip created falls to the bottom, so the list is in order of creation: three chips
  // from the three entries of the charge, then two from the certain probability.
  EXPECT_THAT(Kinds(), ::testing::ElementsAre("SimpleChip", "SimpleChip", "SimpleChip",
                                              "ChanceChip", "ChanceChip"));
}

TEST_F(SlotGeneratorTest, ProbabilitiesAreClampedToZeroAndOne) {
  GeneratedWithProbability p;
  p.SetProbabilityMask({0, 0}, 3);
  p.SetProbabilityMask({1, 0}, -2);
  EXPECT_EQ(p.GetMask({0, 0}), 1);
  EXPECT_EQ(p.GetMask({1, 0}), 0);
  // A position that was never set reads as 0, so nothing is generated there by chance.
  EXPECT_EQ(p.GetMask({2, 0}), 0);
  // Generation is a random draw, so a single refusal would prove little; 50 in a row show that a
  // clamped 0 lets nothing through.
  for (int i = 0; i < 50; ++i) EXPECT_FALSE(p.CanItBeGenerated({1, 0}));
}

TEST_F(SlotGeneratorTest, AnExtendedGeneratorWithZeroWeightsPicksItsFirstCase) {
  SlotContent info("GeneratorExtended", SlotContent::Type::Modifier);
  auto kase = [](const char* name) {
    return std::string("<case name=\"") + name +
           "\" type=\"0\"><p name=\"_weight\" value=\"0\" coord=\"(0, 0)\" color=\"100\"/></case>";
  };
  // With both weights at 0 there is no total to draw from, so the choice must settle on case1 and
  // not end without a chip.
  info["case1"].Text = kase("SquareBomb");
  info["case2"].Text = kase("LineBombH");
  Column(3, info);
  Play(PlayingMode::Gravity);
  Frames(90);
  // All three chips are checked, as a random choice between the two cases could hit the first one
  // once by luck.
  EXPECT_THAT(Kinds(), ::testing::ElementsAre("SquareBomb", "SquareBomb", "SquareBomb"));
}

}  // namespace
}  // namespace chipfall::test
