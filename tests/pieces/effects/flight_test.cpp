// Strike flights: a node strike lands after 1 / speed s whatever the distance, a rocket strike
// covers its speed in units per second, every flight ends exactly on its target, and an effect
// nobody plays still plays and removes itself.
#include "pieces/effects/node_effect.h"

#include <gmock/gmock.h>

#include "board/gravity_lockers.h"
#include "common/headless.h"
#include "framework/content.h"
#include "pieces/effects/flight_settings.h"
#include "pieces/effects/particle_effect.h"
#include "pieces/effects/rocket_effect.h"
#include "platform/game_time.h"
#include "platform/log.h"

namespace chipfall::test {
namespace {

class FlightTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    content_ = std::make_unique<Content>();
  }
  void TearDown() override {
    GravityLockers::Clear();
    EngineTest::TearDown();
    content_.reset();
  }
  template <class T, class F>
  T* Make(const char* name, F&& setup) {
    auto proto = std::make_unique<T>();
    setup(*proto);
    Content::main->AddTemplate(name, std::move(proto), "Effects");
    return Content::Emit<T>(name);
  }
  /// Where the last strike stood when it arrived (it removes itself right after).
  float3 landedAt;
  /// Seconds from launch until the strike's arrival action ran (-1: not within `limit`).
  double Launch(StrikeEffect* s, float3 from, float3 to, double limit = 5) {
    double start = GameTime::time(), landed = -1;
    s->SetWorldPosition(from);
    s->SetTarget(to);
    s->onReach.push_back([&, s] {
      landed = GameTime::time() - start;
      landedAt = s->worldPosition();
    });
    s->Play();
    while (landed < 0 && GameTime::time() - start < limit) Frames(1);
    return landed;
  }

 private:
  std::unique_ptr<Content> content_;
};

TEST_F(FlightTest, ANodeStrikeLandsAfterOneOverItsSpeedWhateverTheDistance) {
  for (float distance : {0.5f, 3.0f, 12.0f}) {
    auto* s = Make<NodeEffect>(std::to_string(distance).c_str(), [](NodeEffect& e) {
      e.speed = FloatRange(2, 2);
      e.offsetDistace = FloatRange(1, 1);
    });
    double t = Launch(s, {0, 0, 0}, {distance, -1, 0});
    EXPECT_NEAR(t, 0.5, 1.5 / 60) << distance;
    EXPECT_EQ(landedAt, (float3{distance, -1, 0}));
  }
}

TEST_F(FlightTest, ARocketStrikeFliesAtItsSpeedAndFollowsAMovingTarget) {
  auto* s = Make<RocketEffect>("Rocket", [](RocketEffect& e) { e.speed = FloatRange(10, 10); });
  EXPECT_NEAR(Launch(s, {0, 0, 0}, {5, 0, 0}), 0.5, 1.5 / 60);

  SceneObject target;
  target.SetWorldPosition({4, 0, 0});
  auto* follower =
      Make<RocketEffect>("Follower", [](RocketEffect& e) { e.speed = FloatRange(10, 10); });
  bool landed = false;
  follower->SetTarget(&target);
  follower->onReach.push_back([&] {
    landed = true;
    landedAt = follower->worldPosition();
  });
  follower->Play();
  Frames(6);
  target.SetWorldPosition({4, 3, 0});
  for (int i = 0; i < 120 && !landed; ++i) Frames(1);
  EXPECT_TRUE(landed);
  EXPECT_EQ(landedAt, (float3{4, 3, 0}));
}

TEST_F(FlightTest, ASlowStrikeAimedBelowItsStartArrivesAndLetsTheBoardGo) {
  // A flight pushed upwards on its way would never reach a target below it at this speed.
  auto* s = Make<RocketEffect>("Slow", [](RocketEffect& e) { e.speed = FloatRange(0.5f, 0.5f); });
  double t = Launch(s, {0, 2, 0}, {0, 0, 0}, 8);
  EXPECT_NEAR(t, 4.0, 2.0 / 60);
  Frames(2);
  EXPECT_TRUE(GravityLockers::Empty());
}

TEST_F(FlightTest, AStrikeHoldsTheBoardFromLaunchToTheEndOfItsArrivalSteps) {
  auto* s = Make<NodeEffect>("Node", [](NodeEffect& e) { e.speed = FloatRange(4, 4); });
  bool heldOnArrival = false;
  s->onReachCoroutine = [&]() -> Routine {
    co_yield Wait::Seconds{0.1};
    heldOnArrival = !GravityLockers::Empty();
  };
  s->SetTarget(float3{1, 0, 0});
  s->Play();
  EXPECT_FALSE(GravityLockers::Empty());
  Frames(40);
  EXPECT_TRUE(heldOnArrival);
  EXPECT_TRUE(GravityLockers::Empty());
  EXPECT_EQ(ILiveContent::Count<StrikeEffect>(), 0u);
}

TEST_F(FlightTest, AnEffectNobodyPlaysPlaysOnItsFirstFrameAndRemovesItself) {
  auto* burst = Make<ParticleEffect>("Burst", [](ParticleEffect& e) { e.duration = 0.2f; });
  EXPECT_FALSE(burst->isStarted);
  Frames(1);
  EXPECT_TRUE(burst->isStarted);
  burst->Play();  // a second Play changes nothing
  Frames(10);
  EXPECT_EQ(ILiveContent::Count<ParticleEffect>(), 1u);
  Frames(10);
  EXPECT_EQ(ILiveContent::Count<ParticleEffect>(), 0u);
}

TEST_F(FlightTest, ASpeedThatIsNotAboveZeroIsLoggedAndTheStrikeLandsAtOnce) {
  LogCapture log;
  auto* s = Make<NodeEffect>("Stuck", [](NodeEffect& e) { e.speed = FloatRange(0, 0); });
  EXPECT_TRUE(log.Contains("\"Stuck\": speed", LogLevel::Error));
  EXPECT_LE(Launch(s, {0, 0, 0}, {3, 3, 0}), 1.5 / 60);
}

}  // namespace
}  // namespace chipfall::test
