// The spin sequence: press, acceleration, full speed, the landing on the drawn sector, fly-out.
#include "meta/spin_wheel.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "framework/analytics.h"
#include "platform/game_time.h"
#include "platform/platform_random.h"
#include "platform/scheduler.h"
#include "presentation/audio_assistant.h"
#include "presentation/item_counter.h"
#include "profile/current_user.h"
#include "profile/rewarded_spin_task.h"
#include "profile/true_time.h"

namespace chipfall {
namespace {

// Drives the wheel screen frame by frame on unscaled time. Spin starts SpinSequence, which
// animates the button, has the assistant take the spin and grant the reward, and only then turns
// the wheel to the sector already drawn. The turning and the icons are therefore display only and
// do not decide the result. The routines share angle, velocity and the spinning flag, while the
// video button's state follows the counter refreshes between Open and Close.
float MoveTowards(float from, float to, float step) {
  if (std::fabs(to - from) <= step) return to;
  return from + (to > from ? step : -step);
}

}  // namespace

SpinWheel::SpinWheel() {
  name = "SpinWheel";
}

SpinWheel::~SpinWheel() {
  ItemCounter::refresh.RemoveOwner(this);
  Scheduler::StopOwnedBy(this);
}

void SpinWheel::Open() {
  // A look only: its own generator, so opening the wheel never moves the game's random sequence.
  static thread_local std::minstd_rand looks{std::random_device{}()};
  // A running spin steers angle towards its landing, so reopening the screen must not replace it.
  if (!spinnig) angle = std::uniform_real_distribution<float>(0, 360)(looks);
  // Removing this owner first keeps a second Open without a Close from registering the listener
  // twice.
  ItemCounter::refresh.RemoveOwner(this);
  ItemCounter::refresh.Add([this] { RewardedRefresh(); }, this);
  RewardedRefresh();
}

void SpinWheel::Close() {
  ItemCounter::refresh.RemoveOwner(this);
}

void SpinWheel::RewardedRefresh() {
  CurrentUser* user = CurrentUser::main.get();
  if (!user) {
    rewardedVisible = rewardedEnabled = false;
    rewardedTimer = "...";
    return;
  }
  RewardedSpinTask& task = *user->rewardedSpin;
  bool ready = RewardedSpinTask::rewardedVideoReady && RewardedSpinTask::rewardedVideoReady();
  rewardedVisible = task.IsAvailable() || (TrueTime::IsKnown() && !task.nextReward);
  rewardedEnabled = rewardedVisible && ready;
  rewardedTimer = task.GetTimer();
}

void SpinWheel::WatchVideo() {
  if (CurrentUser::main) CurrentUser::main->rewardedSpin->Get();
}

int SpinWheel::FlyCount(int count) {
  // A count of 3 flies 3 icons, 50 flies 5 and 500 flies 10; a negative count flies none.
  if (count > 100) return 10;
  if (count > 5) return 5;
  return std::max(count, 0);
}

void SpinWheel::Spin() {
  if (spinnig) return;
  // Set before the routine starts, so a second press is ignored. Every exit from SpinSequence has
  // to clear it, or the button stays dead.
  spinnig = true;
  Scheduler::Start(SpinSequence(), this);
}

void SpinWheel::TurnBy(float degrees) {
  angle += degrees;
}

void SpinWheel::Tick() {
  double now = GameTime::unscaledTime();
  // The gap between ticks shrinks with speed: 20 / 500 is 0.04 seconds at full speed and 20 / 50
  // is 0.4 seconds at 50 degrees per second. Testing velocity first avoids dividing by zero.
  if (velocity > 0 && now - lastTime > soundRate / velocity) {
    lastTime = now;
    AudioAssistant::Shot("Tick");
  }
}

Routine SpinWheel::ButtonTo(float target, float speed) {
  // The exact comparison can end the loop because MoveTowards returns the target itself once it is
  // within one step.
  while (buttonScale != target) {
    buttonScale = MoveTowards(buttonScale, target, 3 * speed * GameTime::unscaledDeltaTime());
    co_yield Wait::Frame;
  }
}

Routine SpinWheel::SpinSequence() {
  CurrentUser* user = CurrentUser::main.get();
  SpinWheelAssistant* assistant = SpinWheelAssistant::main;
  bool pressed = user && (*user)[ItemID::spin] >= 1 && assistant && assistant->offered();
  Analytics::Event("Spin Wheel Pressed", {std::string("Success:") + (pressed ? "True" : "False")});
  AudioAssistant::Shot(pressed ? "ButtonSuccess" : "ButtonFailed");

  co_yield ButtonTo(pressed ? 0.8f : 0.95f, 1);
  // Started as a separate routine, not awaited, so the button rises while the sequence goes on.
  Scheduler::Start(ButtonTo(1, pressed ? 0.2f : 1.0f), this);

  std::optional<SpinWheelAssistant::Reward> drawn;
  // The balance is checked again here, as it may have changed during the button animation. From
  // this point the reward is in the profile, whatever happens to the animation.
  if (pressed) drawn = assistant->SpendSpinForReward();
  if (!drawn) {
    // No spin, or nothing that can be drawn: nothing is taken.
    notEnoughAt = GameTime::unscaledTime();
    spinnig = false;
    co_return;
  }
  reward.reset();
  rewardShownAt.reset();
  flying.clear();
  velocity = 0;

  // Acceleration up to full speed, clockwise.
  while (velocity < spinningMaxVelocity) {
    float dt = GameTime::unscaledDeltaTime();
    // Gaining 500 degrees per second each second, the wheel reaches full speed in about one
    // second.
    velocity = MoveTowards(velocity, spinningMaxVelocity, spinningMaxVelocity * dt);
    TurnBy(-velocity * dt);
    Tick();
    co_yield Wait::Frame;
  }
  // Full speed for two seconds.
  for (double until = GameTime::unscaledTime() + 2; GameTime::unscaledTime() < until;) {
    TurnBy(-velocity * GameTime::unscaledDeltaTime());
    Tick();
    co_yield Wait::Frame;
  }
  // Landing on the drawn sector, a little off its middle.
  float u = (assistant->random ? assistant->random() : PlatformRandom::Value()) - 0.5f;
  // Sector 3 with u = 0.1 gives 360 - 90 - 1080 + 3 = -807. Since u stays within half a sector
  // either way, the wheel stops inside the drawn sector. Targets are at most -705 and the folded
  // angle is at least 0, so the wheel still makes nearly two turns or more clockwise.
  float target = 360.0f - drawn->index * kSector - 1080.0f + u * kSector;
  // Start from the present rotation folded next to the target's turn, so the wheel never spins
  // back nor for ever.
  angle = std::fmod(angle, 360.0f);
  if (angle < 0) angle += 360.0f;
  while (angle != target) {
    float dt = GameTime::unscaledDeltaTime();
    // The speed limit falls with the distance left: 99 degrees away it is 100 degrees per second.
    // The extra 1 keeps the wheel moving at the end, so it reaches the target.
    velocity = MoveTowards(velocity, std::min(spinningMaxVelocity, std::fabs(angle - target) + 1),
                           (velocity + 5) * dt);
    angle = MoveTowards(angle, target, velocity * dt);
    Tick();
    co_yield Wait::Frame;
  }
  velocity = 0;
  reward = drawn;
  co_yield FlyOut(*drawn);
  ItemCounter::RefreshAll();
  spinnig = false;
}

Routine SpinWheel::FlyOut(SpinWheelAssistant::Reward r) {
  rewardShownAt = GameTime::unscaledTime();
  co_yield Wait::UnscaledSeconds{0.3};
  int n = FlyCount(r.count);
  for (int i = 0; i < n; ++i) {
    co_yield Wait::Frame;
    // With three icons the orders are 3, 2 and 1, so earlier icons have the higher number.
    flying.push_back({r.icon, r.item, GameTime::unscaledTime(), n - i});
    co_yield Wait::UnscaledSeconds{0.1};
  }
}

}  // namespace chipfall
