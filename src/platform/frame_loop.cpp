// The frame loop shared by the headless driver and the window.
#include "platform/frame_loop.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

#include "platform/class_reset.h"
#include "platform/game_time.h"
#include "platform/scene_object.h"
#include "platform/scheduler.h"

namespace chipfall {
namespace {

// Advances the game one frame at a time: game time first, then early callbacks, the scheduler,
// late callbacks and last the destruction of pending scene objects. Callbacks sit in a per-thread
// list under integer tokens, and a single registered one keeps StepOrSkip from passing a frame
// over. A skipped frame still begins in GameTime but does none of the rest, unless the skip check
// is on.
struct Callback {
  int token;
  bool late;
  std::function<void()> fn;
};

struct LoopState {
  std::vector<Callback> callbacks;
  int nextToken = 1;
  int64_t skipped = 0;
  bool checkSkips = std::getenv("CHIPFALL_CHECK_SKIP") != nullptr ||
                    std::getenv("CHIPFALL_CHECK_WAKES") != nullptr;
};

LoopState& S() {
  static thread_local LoopState s;
  return s;
}

void RunCallbacks(bool late) {
  // Works on a copy, so a callback may add or remove entries without breaking the loop. One
  // removed during the pass still runs in it; one added waits for the next pass.
  auto copy = S().callbacks;
  for (auto& c : copy) {
    if (c.late == late) c.fn();
  }
}

void FinishFrame() {
  RunCallbacks(false);
  Scheduler::Tick();
  RunCallbacks(true);
  SceneObject::DestroyPending();
}

}  // namespace

void FrameLoop::Step(float seconds) {
  GameTime::BeginFrame(seconds);
  FinishFrame();
}

bool FrameLoop::StepOrSkip(float seconds) {
  auto& s = S();
  const bool idle = s.callbacks.empty() && !SceneObject::AnyPending() && Scheduler::Idle();
  GameTime::BeginFrame(seconds);
  if (!idle || Scheduler::AnyTimerDue()) {
    FinishFrame();
    return false;
  }
  // The check runs the supposedly idle frame in full and aborts if the turn count moved; otherwise
  // the frame still counts as skipped.
  if (s.checkSkips) {
    const uint64_t turns = Scheduler::Turns();
    FinishFrame();
    if (Scheduler::Turns() != turns) {
      std::fprintf(stderr,
                   "Frame %lld would have been passed over as idle, but a step sequence ran "
                   "in it.\n",
                   static_cast<long long>(GameTime::frameCount()));
      std::abort();
    }
  }
  ++s.skipped;
  return true;
}

int64_t FrameLoop::SkippedFrames() {
  return S().skipped;
}

bool FrameLoop::SetCheckSkips(bool on) {
  return std::exchange(S().checkSkips, on);
}

void FrameLoop::Run(int frames) {
  for (int i = 0; i < frames; ++i) Step();
}

bool FrameLoop::RunUntil(const std::function<bool()>& done, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    Step();
    if (done()) return true;
  }
  // With maxFrames at 0 no frame runs and this call alone decides.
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
  // nextToken keeps counting, so a token from before the clear matches no later callback: after 1
  // and 2 comes 3.
  S().callbacks.clear();
}

namespace {

// No per-frame callback of the last world runs in the next one.
const ClassReset::Registrar kReset{"FrameLoop.callbacks", ResetWhen::NewWorld,
                                   reset_order::kCallbacks, [] { FrameLoop::ClearCallbacks(); }};

}  // namespace

}  // namespace chipfall
