// The spin wheel: its table checks, the spin that pays and grants in one write, and the spin
// sequence landing on the drawn sector.
#include "meta/spin_wheel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "meta/meta_fixture.h"
#include "meta/spin_wheel_assistant.h"
#include "platform/log.h"

namespace chipfall {
namespace {

using ::testing::HasSubstr;

// Checks the wheel in two layers: the assistant, which reads the reward table, draws and pays, and
// the wheel itself, which plays the spin over many frames and must stop where the assistant's draw
// says. Each test starts with the table of the "meta" scene, and some replace it through Configure
// with rows of their own. A spin and its reward go into the profile together or not at all, so the
// tests compare the items held with the number of profile writes.
class SpinWheelTest : public test::MetaTest {
 protected:
  void SetUp() override {
    MetaTest::SetUp();
    assistant = std::make_unique<SpinWheelAssistant>();
    auto errors = assistant->LoadScene("meta");
    ASSERT_TRUE(errors.empty()) << errors.front();
    ASSERT_TRUE(assistant->offered());
  }
  void TearDown() override {
    assistant.reset();
    MetaTest::TearDown();
  }
  std::vector<std::string> Configure(const std::string& rows) {
    return test::ConfigureFromText(
        "<scene>\n<SpinWheelAssistant>\n" + rows + "</SpinWheelAssistant>\n</scene>\n",
        "SpinWheelAssistant", [&](Config& c) { assistant->Configure(c); });
  }
  std::unique_ptr<SpinWheelAssistant> assistant;
};

TEST_F(SpinWheelTest, ABadTableIsReportedWithItsLineAndTheWheelIsNotOffered) {
  struct Case {
    std::string rows;
    std::string message;
    int line;
  };
  const std::string ok = "<reward item=\"coin\" count=\"5\" weight=\"1\"/>\n";
  std::string thirteen;
  for (int i = 0; i < 13; ++i) thirteen += ok;
  const Case cases[] = {
      {ok + "<reward item=\"coin\" count=\"5\" weight=\"-2\"/>\n", "must be a positive number", 4},
      {ok + "<reward item=\"coin\" count=\"5\" weight=\"0\"/>\n", "must be a positive number", 4},
      {"<reward item=\"gold\" count=\"5\" weight=\"1\"/>\n", "\"gold\" is not an item kind", 3},
      {"<reward item=\"coin\" count=\"0\" weight=\"1\"/>\n", "count 0 must lie in 1..", 3},
      {"<reward item=\"coin\" count=\"5\" weight=\"1\" type=\"Epic\"/>\n", "\"Epic\" is not one of",
       3},
      {thirteen, "12 positions, not 13", 2},
      {"", "at least one reward", 2},
  };
  {
    auto errors =
        test::ConfigureFromText("<scene>\n<SpinWheelAssistant colorRare=\"purple\">\n" + ok +
                                    "</SpinWheelAssistant>\n</scene>\n",
                                "SpinWheelAssistant", [&](Config& c) { assistant->Configure(c); });
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], HasSubstr("meta.xml:2:"));
    EXPECT_THAT(errors[0], HasSubstr("\"purple\" is not a colour #RRGGBB"));
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rows);
    auto errors = Configure(c.rows);
    // Exactly one error is expected: a bad row must not cause a second message, such as one about
    // a table without rewards.
    ASSERT_EQ(errors.size(), 1u) << (errors.empty() ? "" : errors.back());
    EXPECT_THAT(errors[0], HasSubstr("meta.xml:" + std::to_string(c.line) + ":"));
    EXPECT_THAT(errors[0], HasSubstr(c.message));
    // SetUp left the wheel offered with a good table, so this shows that a failed configuration
    // withdraws it and does not keep the earlier rows.
    EXPECT_FALSE(assistant->offered());
  }
}

TEST_F(SpinWheelTest, ASpinPaysAndGrantsInOneProfileWrite) {
  CurrentUser& user = NewMain();
  ASSERT_TRUE(Configure("<reward item=\"firework\" count=\"3\" weight=\"1\"/>\n").empty());
  // The only reward is fireworks, so the spin count can change through the payment alone: 2
  // becomes 1.
  user[ItemID::spin] = 2;
  int fireworks = user[ItemID::firework];
  int writes = counting->profileWrites;
  auto reward = assistant->SpendSpinForReward();
  ASSERT_TRUE(reward.has_value());
  // With one write for both the payment and the reward, no stored state can hold one without the
  // other.
  EXPECT_EQ(counting->profileWrites, writes + 1);
  auto stored = Stored();
  EXPECT_EQ(stored->GetItem(ItemID::spin), 1);
  EXPECT_EQ(stored->GetItem(ItemID::firework), fireworks + 3);
}

TEST_F(SpinWheelTest, NoSpinIsTakenWithoutItsReward) {
  CurrentUser& user = NewMain();
  // No spin left.
  user[ItemID::spin] = 0;
  // Taken once and compared after both refusals, so neither of them may write the profile.
  int writes = counting->profileWrites;
  EXPECT_FALSE(assistant->SpendSpinForReward().has_value());
  // A table that lost its rows (a bad configuration).
  user[ItemID::spin] = 4;
  {
    LogCapture log;
    Configure("<reward item=\"coin\" count=\"5\" weight=\"-1\"/>\n");
  }
  // Four spins are held now, so only the broken table can be the reason for this refusal.
  EXPECT_FALSE(assistant->SpendSpinForReward().has_value());
  EXPECT_EQ(user[ItemID::spin], 4);
  EXPECT_EQ(counting->profileWrites, writes);
}

TEST_F(SpinWheelTest, FlyCounts) {
  // The cases stand on both sides of each step: one icon per unit up to 5, five icons for 6 to
  // 100, and ten from 101 on.
  const std::pair<int, int> cases[] = {{1, 1},  {3, 3},   {5, 5},    {6, 5},
                                       {50, 5}, {100, 5}, {101, 10}, {500, 10}};
  for (auto [count, icons] : cases) EXPECT_EQ(SpinWheel::FlyCount(count), icons) << count;
}

class SpinSequenceTest : public SpinWheelTest {
 protected:
  /// Runs frames until the spin is over; false when it has not ended within a minute.
  bool RunSpin(SpinWheel& wheel) {
    // Spin only starts the sequence; the frames run below carry it on until the flag falls.
    wheel.Spin();
    return FrameLoop::RunUntil([&] { return !wheel.spinnig; }, 60 * 60);
  }
};

TEST_F(SpinSequenceTest, TheWheelComesToRestOnTheDrawnSectorAndFliesItsReward) {
  CurrentUser& user = NewMain();
  // Enough for six rounds even when no reward gives spins back: 24 would be left.
  user[ItemID::spin] = 30;
  SpinWheel wheel;
  for (int round = 0; round < 6; ++round) {
    SCOPED_TRACE(round);
    wheel.Open();
    int spins = user[ItemID::spin];
    ASSERT_TRUE(RunSpin(wheel));
    ASSERT_TRUE(wheel.reward.has_value());
    // A reward can itself be spins. From 30, a reward of 2 spins leaves 31, and a reward of
    // another kind leaves 29.
    EXPECT_EQ(user[ItemID::spin],
              spins - 1 + (wheel.reward->item == ItemID::spin ? wheel.reward->count : 0));
    // The sector's middle is at -index * 30 degrees; the rest lies within half a sector.
    float off = std::remainder(wheel.angle + wheel.reward->index * SpinWheel::kSector, 360.0f);
    // The remainder drops the full turns. For index 2 and a rest at 665 degrees, 665 + 60 = 725 is
    // 5 degrees past two turns, within the 15 allowed; the small extra is for float rounding.
    EXPECT_LE(std::fabs(off), SpinWheel::kSector / 2 + 1e-3f);
    EXPECT_EQ(static_cast<int>(wheel.flying.size()), SpinWheel::FlyCount(wheel.reward->count));
  }
  EXPECT_EQ(Analytics::Last("Spin Wheel Pressed")->keys, std::vector<std::string>{"Success:True"});
}

TEST_F(SpinSequenceTest, TheWheelTurnsWhileTheGameIsPaused) {
  NewMain()[ItemID::spin] = 1;
  // With a time scale of 0, a spin timed by scaled game time would never end and RunSpin would
  // return false.
  GameTime::SetTimeScale(0);
  SpinWheel wheel;
  EXPECT_TRUE(RunSpin(wheel));
  EXPECT_TRUE(wheel.reward.has_value());
}

TEST_F(SpinSequenceTest, WithoutSpinsThePressFailsAndNothingIsDrawnOrTaken) {
  CurrentUser& user = NewMain();
  user[ItemID::spin] = 0;
  int coins = user[ItemID::coin];
  int writes = counting->profileWrites;
  SpinWheel wheel;
  // A refused press must end too: were the flag to stay set, the wheel would take later presses
  // for presses during a spin.
  ASSERT_TRUE(RunSpin(wheel));
  EXPECT_FALSE(wheel.reward.has_value());
  EXPECT_TRUE(wheel.notEnoughAt.has_value());
  EXPECT_EQ(user[ItemID::spin], 0);
  EXPECT_EQ(user[ItemID::coin], coins);
  EXPECT_EQ(counting->profileWrites, writes);
  EXPECT_EQ(Analytics::Last("Spin Wheel Pressed")->keys, std::vector<std::string>{"Success:False"});
}

TEST_F(SpinSequenceTest, ASecondPressDuringASpinDoesNothing) {
  CurrentUser& user = NewMain();
  user[ItemID::spin] = 5;
  SpinWheel wheel;
  wheel.Spin();
  Frames(10);
  // Ten frames into the first spin, so this press must neither pay again nor draw again.
  wheel.Spin();
  ASSERT_TRUE(FrameLoop::RunUntil([&] { return !wheel.spinnig; }, 3600));
  // One payment takes 5 to 4; a second one would leave 3. Spins won are added on top.
  EXPECT_EQ(user[ItemID::spin], 4 + (wheel.reward->item == ItemID::spin ? wheel.reward->count : 0));
}

}  // namespace
}  // namespace chipfall
