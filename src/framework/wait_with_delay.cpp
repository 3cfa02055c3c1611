// A wait for a condition that must hold for a while.
#include "framework/wait_with_delay.h"

#include "platform/game_time.h"

namespace chipfall {

bool WaitWithDelay::keepWaiting() {
  if (!predicate()) {
    lastTrue.reset();
    return true;
  }
  double now = GameTime::time();
  if (!lastTrue) lastTrue = now;
  return !(*lastTrue + delay < now);
}

Routine WaitWithDelay::Wait() {
  while (keepWaiting()) co_yield ::chipfall::Wait::Frame;
}

Routine WaitHeldFor(std::function<bool()> predicate, float delay) {
  WaitWithDelay w(std::move(predicate), delay);
  while (w.keepWaiting()) co_yield Wait::Frame;
}

}  // namespace chipfall
