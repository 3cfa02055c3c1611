// The frame loop shared by the headless driver and the window.
#include "platform/frame_loop.h"

#include <algorithm>
#include <vector>

#include "platform/class_reset.h"
#include "platform/game_time.h"
#include "platform/scene_object.h"
#include "platform/scheduler.h"

namespace chipfall {
namespace {

struct Callback {
  int token;
  bool late;
  std::function<void()> fn;
};

struct LoopState {
  std::vector<Callback> callbacks;
  int nextToken = 1;
};

LoopState& S() {
  static thread_local LoopState s;
  return s;
}

void RunCallbacks(bool late) {
  auto copy = S().callbacks;
  for (auto& c : copy) {
    if (c.late == late) c.fn();
  }
}

}  // namespace

void FrameLoop::Step(float seconds) {
  GameTime::BeginFrame(seconds);
  RunCallbacks(false);
  Scheduler::Tick();
  RunCallbacks(true);
  SceneObject::DestroyPending();
}

void FrameLoop::Run(int frames) {
  for (int i = 0; i < frames; ++i) Step();
}

bool FrameLoop::RunUntil(const std::function<bool()>& done, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    Step();
    if (done()) return true;
  }
  return done();
}

int FrameLoop::AddEarlyCallback(std::function<void()> fn) {
  int t = S().nextToken++;
  S().callbacks.push_back({t, false, std::move(fn)});
  return t;
}

int FrameLoop::AddLateCallback(std::function<void()> fn) {
  int t = S().nextToken++;
  S().callbacks.push_back({t, true, std::move(fn)});
  return t;
}

void FrameLoop::RemoveCallback(int token) {
  auto& v = S().callbacks;
  v.erase(std::remove_if(v.begin(), v.end(), [&](auto& c) { return c.token == token; }), v.end());
}

void FrameLoop::ClearCallbacks() {
  S().callbacks.clear();
}

namespace {

// No per-frame callback of the last world runs in the next one.
const ClassReset::Registrar kReset{"FrameLoop.callbacks", ResetWhen::NewWorld,
                                   reset_order::kCallbacks, [] { FrameLoop::ClearCallbacks(); }};

}  // namespace

}  // namespace chipfall
