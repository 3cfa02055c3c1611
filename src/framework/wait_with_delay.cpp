// A wait for a condition that must hold for a while.
#include "framework/wait_with_delay.h"

#include <algorithm>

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

Routine WaitHeldFor(std::function<bool()> predicate, float delay, WakeSignal& signal,
                    double alsoDue) {
  WaitWithDelay w(std::move(predicate), delay);
  bool over = false;
  // The test the polling wait makes each frame; it wakes the sequence when the wait is over
  // and when a run of true tests starts or ends, so that the due time is set anew.
  auto test = [&w, &over] {
    bool held = w.lastTrue.has_value();
    over = !w.keepWaiting();
    return over || held != w.lastTrue.has_value();
  };
  for (;;) {
    double due = alsoDue;
    if (w.lastTrue) due = std::min(due, *w.lastTrue + static_cast<double>(w.delay));
    Wait::Until until{test, &signal, due};
    co_yield std::move(until);
    if (over) co_return;
  }
}

}  // namespace chipfall
