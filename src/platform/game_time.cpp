// Frame time of the running game.
#include "platform/game_time.h"

#include <algorithm>
#include <chrono>

#include "platform/class_reset.h"
#include "platform/scheduler.h"

namespace chipfall {
namespace {

// Keeps one set of clocks per thread. BeginFrame moves them forward once per frame and the getters
// only read them, so a new scale shows in the frame times from the next BeginFrame on. WallClock
// repeats the unscaled total unless a real clock is switched on. Reset, registered for each new
// world, zeroes the clocks but keeps the choice of clock.
struct TimeState {
  float delta = 0, unscaledDelta = 0, scale = 1;
  double time = 0, unscaled = 0;
  double realDelta = 0;
  /// Wall-clock reading when the last frame began; below 0 before the first frame.
  double lastFrameWall = -1;
  int64_t frames = 0;
  bool realWall = false;
  double (*wallSource)() = nullptr;
};

TimeState& S() {
  static thread_local TimeState s;
  return s;
}

}  // namespace

float GameTime::deltaTime() {
  return S().delta;
}
float GameTime::unscaledDeltaTime() {
  return S().unscaledDelta;
}
double GameTime::time() {
  return S().time;
}
double GameTime::unscaledTime() {
  return S().unscaled;
}
float GameTime::timeScale() {
  return S().scale;
}
void GameTime::SetTimeScale(float scale) {
  float old = S().scale;
  // Waking only on a crossing of zero is enough: 1 to 0 wakes the sleepers, 1 to 0.5 does not.
  S().scale = scale < 0 ? 0 : scale;
  // Sequences asleep on "time runs" test it again when the clock stops or starts.
  if ((old == 0) != (S().scale == 0)) Scheduler::WakeAll();
}
int64_t GameTime::frameCount() {
  return S().frames;
}

double GameTime::realDeltaTime() {
  return S().realDelta;
}

double GameTime::WallClock() {
  if (!S().realWall) return S().unscaled;
  if (S().wallSource) return S().wallSource();
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void GameTime::UseRealWallClock(bool real) {
  S().realWall = real;
  // Readings of two clocks must not be subtracted; the negative mark makes the next real-clock
  // frame count its nominal step.
  S().lastFrameWall = -1;
}

void GameTime::SetWallClockSource(double (*source)()) {
  S().wallSource = source;
  S().lastFrameWall = -1;
}

void GameTime::BeginFrame(float unscaledSeconds) {
  auto& s = S();
  if (s.realWall) {
    double wall = WallClock();
    // A source that runs backwards gives 0: last 5.0, now 4.8.
    s.realDelta = s.lastFrameWall < 0 ? unscaledSeconds : std::max(0.0, wall - s.lastFrameWall);
    s.lastFrameWall = wall;
  } else {
    s.realDelta = unscaledSeconds;
  }
  s.frames++;
  s.unscaledDelta = unscaledSeconds;
  // A step of 0.1 at scale 0.5 adds 0.05 to time but 0.1 to unscaled.
  s.delta = unscaledSeconds * s.scale;
  s.unscaled += unscaledSeconds;
  s.time += s.delta;
}

void GameTime::Reset() {
  bool real = S().realWall;
  auto source = S().wallSource;
  S() = TimeState{};
  S().realWall = real;
  S().wallSource = source;
}

namespace {

const ClassReset::Registrar kReset{"GameTime", ResetWhen::NewWorld, reset_order::kClocks,
                                   [] { GameTime::Reset(); }};

}  // namespace

}  // namespace chipfall
