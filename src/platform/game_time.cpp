// Frame time of the running game.
#include "platform/game_time.h"

#include <chrono>

#include "platform/class_reset.h"

namespace chipfall {
namespace {

struct TimeState {
  float delta = 0, unscaledDelta = 0, scale = 1;
  double time = 0, unscaled = 0;
  int64_t frames = 0;
  bool realWall = false;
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
  S().scale = scale < 0 ? 0 : scale;
}
int64_t GameTime::frameCount() {
  return S().frames;
}

double GameTime::WallClock() {
  if (!S().realWall) return S().unscaled;
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void GameTime::UseRealWallClock(bool real) {
  S().realWall = real;
}

void GameTime::BeginFrame(float unscaledSeconds) {
  auto& s = S();
  s.frames++;
  s.unscaledDelta = unscaledSeconds;
  s.delta = unscaledSeconds * s.scale;
  s.unscaled += unscaledSeconds;
  s.time += s.delta;
}

void GameTime::Reset() {
  bool real = S().realWall;
  S() = TimeState{};
  S().realWall = real;
}

namespace {

const ClassReset::Registrar kReset{"GameTime", ResetWhen::NewWorld, reset_order::kClocks,
                                   [] { GameTime::Reset(); }};

}  // namespace

}  // namespace chipfall
