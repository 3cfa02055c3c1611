// Flights of the goals and bonuses: collected pieces count when their picture reaches the
// counters (and the goal check waits for them), the bombs bonus flies its bombs in, and the
// airstrike flies real rockets from above the board.
#include <gmock/gmock.h>

#include "board/level_goal.h"
#include "goals/airstrike_bonus.h"
#include "goals/bombs_bonus.h"
#include "goals/collection_goal.h"
#include "goals_fixture.h"
#include "pieces/effects/node_effect.h"
#include "pieces/effects/rocket_effect.h"
#include "platform/frame_loop.h"
#include "platform/game_time.h"

namespace chipfall {
namespace {

class GoalFlightsTest : public test::GoalsTest {
 protected:
  void SetUp() override {
    GoalsTest::SetUp();
    // Both node flights land half a second after they start; the rockets fly 10 units a second.
    for (const char* name : {"CollectionFlight", "BombFlight"}) {
      auto flight = std::make_unique<NodeEffect>();
      flight->speed = FloatRange(2, 2);
      flight->gravityLocker = false;
      content->AddTemplate(name, std::move(flight), "Effects");
    }
    auto rocket = std::make_unique<RocketEffect>();
    rocket->speed = FloatRange(10, 10);
    content->AddTemplate("RocketStrike", std::move(rocket), "Effects");
  }
};

TEST_F(GoalFlightsTest, ACollectedPieceCountsWhenItsFlightArrives) {
  auto design = Design();
  AddGoal(*design, "CollectionGoal")["count"].SetInt(1);
  Start(*design);
  BuildBoard();
  auto* goal = Goal<CollectionGoal>();
  Slot::HasSlot({1, 1})->Hit(nullptr);
  Frames(2);
  EXPECT_EQ(goal->count, 1);
  EXPECT_TRUE(ILevelGoal::FlightsPending());
  // A collection flight does not hold the board.
  auto flights = ILiveContent::GetAll<NodeEffect>();
  ASSERT_EQ(flights.size(), 1u);
  EXPECT_FALSE(GravityLockers::Contains(flights[0]));
  Frames(30);
  EXPECT_EQ(goal->count, 0);
  EXPECT_TRUE(goal->IsComplete());
  EXPECT_FALSE(ILevelGoal::FlightsPending());
}

TEST_F(GoalFlightsTest, PiecesFlyingTogetherAllCountEvenPastTheTarget) {
  auto design = Design();
  AddGoal(*design, "CollectionGoal")["count"].SetInt(2);
  Start(*design);
  BuildBoard();
  auto* goal = Goal<CollectionGoal>();
  for (int2 p : {int2{0, 0}, int2{1, 0}, int2{2, 0}}) Slot::HasSlot(p)->Hit(nullptr);
  Frames(40);
  // All three were collected while the count was still above 0.
  EXPECT_EQ(goal->count, -1);
  EXPECT_EQ(goal->RemainingCounts(), std::vector<int>{0});
}

TEST_F(GoalFlightsTest, TheBombsBonusFliesEachBombToItsSlot) {
  auto& session = StartWithMoves(2);
  auto* bonus = Content::Emit<BombsBonus>("BombsBonus");
  Scheduler::Start(bonus->Logic());
  Frames(3);
  EXPECT_EQ(session.GetMovesCount(), 0);
  EXPECT_EQ(ILiveContent::Count<NodeEffect>(), 2u);
  EXPECT_EQ(ILiveContent::Count<test::TestBomb>(), 0u) << "no bomb before its flight lands";
  Frames(30);
  EXPECT_EQ(ILiveContent::Count<NodeEffect>(), 0u);
  EXPECT_GE(test::TestBomb::explosions + ILiveContent::Count<test::TestBomb>(), 2u);
}

TEST_F(GoalFlightsTest, TheAirstrikeFliesRocketsFromAboveTheBoardToEachSlot) {
  auto& session = StartWithMoves(3);
  auto* bonus = Content::Emit<AirstrikeBonus>("AirstrikeBonus");
  double start = GameTime::time();
  std::vector<double> burns;
  int moves = session.GetMovesCount();
  int token = FrameLoop::AddLateCallback([&] {
    for (; moves > session.GetMovesCount(); --moves) burns.push_back(GameTime::time() - start);
  });
  Scheduler::Start(bonus->Logic());
  Frames(1);
  auto rockets = ILiveContent::GetAll<RocketEffect>();
  ASSERT_EQ(rockets.size(), 1u);
  // Launched 4 slots right of and 12 above its target.
  float offset = Project::main->slot_offset;
  float3 target = rockets[0]->targetPosition;
  EXPECT_NEAR(rockets[0]->startPosition.x, target.x + 4 * offset, 1e-4);
  EXPECT_NEAR(rockets[0]->startPosition.y, target.y + 12 * offset, 1e-4);
  Frames(200);
  FrameLoop::RemoveCallback(token);
  ASSERT_EQ(burns.size(), 3u);
  // A flight of sqrt(4² + 12²) slots at 10 units a second.
  EXPECT_NEAR(burns[0], std::sqrt(16.0f + 144.0f) * offset / 10, 0.05);
  EXPECT_EQ(session.GetMovesCount(), 0);
  EXPECT_EQ(ILiveContent::Count<RocketEffect>(), 0u);
}

}  // namespace
}  // namespace chipfall
