// Shared test helpers: a clean per-thread engine state for each test.
#pragma once

#include <gtest/gtest.h>

#include "framework/live_content.h"
#include "platform/frame_loop.h"
#include "platform/game_time.h"
#include "platform/scheduler.h"

namespace chipfall::test {

/// Resets time, sequences, live objects and the scene around each test.
class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetEngine(); }
  void TearDown() override { ResetEngine(); }

  static void ResetEngine() {
    Scheduler::Clear();
    ILiveContent::KillEverything();
    SceneObject::DestroyPending();
    SceneObject::DeleteAllAdopted();
    FrameLoop::ClearCallbacks();
    GameTime::Reset();
  }
  static void Frames(int n) { FrameLoop::Run(n); }
};

}  // namespace chipfall::test
