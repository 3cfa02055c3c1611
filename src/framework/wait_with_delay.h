// A wait for a condition that must hold, unbroken, for longer than a delay of game time.
#pragma once

#include <functional>
#include <limits>
#include <optional>

#include "platform/routine.h"

namespace chipfall {

class WaitWithDelay {
 public:
  WaitWithDelay(std::function<bool()> predicate, float delay)
      : predicate(std::move(predicate)), delay(delay) {}

  /// One test: false once the predicate has held for more than `delay` seconds.
  bool keepWaiting();
  /// A sequence that tests once now and then once per frame until the wait is over.
  Routine Wait();

  std::function<bool()> predicate;
  /// Seconds of game time the predicate must hold.
  float delay;
  /// Game time of the first true test of the current run.
  std::optional<double> lastTrue;
};

/// Shorthand for `co_yield WaitWithDelay(p, d).Wait()` without keeping the object.
Routine WaitHeldFor(std::function<bool()> predicate, float delay);
/// The same wait asleep between tests: the predicate is tested when `signal` is raised (its
/// owner raises it whenever what the predicate reads may have changed) and when the delay may
/// have run out, with the same outcome frame for frame as the wait above. A predicate that
/// also turns true at a time of its own says so with `alsoDue` (game time).
Routine WaitHeldFor(std::function<bool()> predicate, float delay, WakeSignal& signal,
                    double alsoDue = std::numeric_limits<double>::infinity());

}  // namespace chipfall
