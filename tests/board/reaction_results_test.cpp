// What the pipeline does with a reaction's result: a reaction asking for gravity and a repeat
// runs again after every gravity pass until it asks for something else; one asking for gravity
// runs once a turn; one asking for nothing hands on to the next at once.
#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/reaction.h"
#include "common/game_fixture.h"

namespace chipfall::test {
namespace {

using M = PlayingMode;

/// The probes take part only while `active` is set, so other tests' games never see them.
thread_local bool active = false;
/// What ran, in order: "R" for the repeating probe ("w" when it has waited after asking for a
/// repeat), "G" for the gravity one, "C" for the one asking for nothing, "|" for every switch to
/// Gravity.
thread_local std::string log;
thread_local int repeats = 0;

class RepeatingProbe : public Reaction {
 public:
  int GetPriority() override { return 1000; }
  ReactionType GetReactionType() override { return ReactionType::Match; }
  bool IsSuitable() override { return active; }
  Routine React() override {
    log += "R";
    if (repeats-- > 0) {
      co_yield ReactionResult::GravityAndRepeate;
      co_yield Wait::Seconds{0.2};  // waits after the result still run before the gravity pass
      log += "w";
    }
  }
};

class GravityProbe : public Reaction {
 public:
  int GetPriority() override { return 1001; }
  ReactionType GetReactionType() override { return ReactionType::Match; }
  bool IsSuitable() override { return active; }
  Routine React() override {
    log += "G";
    co_yield ReactionResult::Gravity;
  }
};

class MoveProbe : public Reaction {
 public:
  int GetPriority() override { return 1002; }
  ReactionType GetReactionType() override { return ReactionType::Move; }
  bool IsSuitable() override { return active; }
  Routine React() override {
    log += "C";
    co_return;
  }
};

class ReactionResultsTest : public GameTest {
 protected:
  void SetUp() override {
    Reaction::Register<RepeatingProbe>("test.RepeatingProbe");
    Reaction::Register<GravityProbe>("test.GravityProbe");
    Reaction::Register<MoveProbe>("test.MoveProbe");
    active = true;
    log.clear();
  }
  void TearDown() override {
    active = false;
    GameTest::TearDown();
  }
};

TEST_F(ReactionResultsTest, ARepeatRunsAfterEachGravityPassAndTheOthersOnceATurn) {
  LevelText l;
  l.rows = {"gbyg", "bygb", "gyrb", "rrbg"};
  AddLevel(l);
  auto& g = StartLevel();
  Project::onPlayingModeChanged.Add([](M m) {
    if (m == M::Gravity) log += "|";
  });
  ASSERT_TRUE(g.RunUntilWaiting());
  log.clear();
  repeats = 2;
  ASSERT_EQ(g.Swap({2, 0}, Side::Top), HeadlessGame::SwapOutcome::Kept);
  // Matching and gravity passes of the move itself come first (the "|" before the first R).
  std::string reactions = log.substr(log.find('R'));
  EXPECT_EQ(reactions,
            "Rw|Rw|R"
            "G|"
            "C");
}

}  // namespace
}  // namespace chipfall::test
