// The camera's show-field and hide-field moves.
#include "presentation/game_camera.h"

#include <gtest/gtest.h>

#include "common/headless.h"

namespace chipfall {
namespace {

// Steps GameCamera's slides frame by frame and checks the position, the flags and the routines
// that wait on them. A hidden camera sits hiddenDistance away from its target, and showing the
// field closes that gap at the given speed.
class GameCameraTest : public test::EngineTest {
 protected:
  GameCamera camera;
};

TEST_F(GameCameraTest, ShowFieldSlidesOntoTheBoardAtTheGivenSpeed) {
  camera.SetPosition(-5, 5);
  EXPECT_FLOAT_EQ(camera.position, -5 + camera.hiddenDistance);
  camera.ShowField(20);  // 20 units at 20 units per second: one second
  bool done = false;
  Scheduler::Start([](GameCamera& c, bool& flag) -> Routine {
    co_yield c.WaitShowing();
    flag = true;
  }(camera, done));
  Frames(59);
  EXPECT_TRUE(camera.IsShowing());
  EXPECT_GT(camera.position, -5.0f);
  Frames(1);
  EXPECT_FALSE(camera.IsShowing());
  EXPECT_FLOAT_EQ(camera.position, -5.0f);
  EXPECT_TRUE(camera.fieldShown());
  // The slide ends on frame 60; the waiting routine is checked one frame later.
  Frames(1);
  EXPECT_TRUE(done);
}

TEST_F(GameCameraTest, HideFieldRunsToItsEndAndStopsAShow) {
  camera.ShowField(0);  // at once
  EXPECT_TRUE(camera.fieldShown());
  camera.ShowField(10);
  bool hidden = false;
  Scheduler::Start([](GameCamera& c, bool& flag) -> Routine {
    co_yield c.HideField();
    flag = true;
  }(camera, hidden));
  // No frame has passed since the routine started, so HideField ends the running show as soon as
  // it is called.
  EXPECT_FALSE(camera.IsShowing());
  FrameLoop::RunUntil([&] { return hidden; }, 600);
  EXPECT_TRUE(hidden);
  EXPECT_FLOAT_EQ(camera.position, camera.target + camera.hiddenDistance);
}

}  // namespace
}  // namespace chipfall
