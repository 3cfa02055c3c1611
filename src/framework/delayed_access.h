// A time-slicing gate: long loops ask it after each unit of work whether to yield a frame.
#pragma once

#include <cstdint>

namespace chipfall {

/// Grants access at most once per delay of wall-clock time (GameTime::WallClock).
class DelayedAccess {
 public:
  /// The delay is kept in whole milliseconds. Without `fromThisMoment` the first request is
  /// granted at once.
  DelayedAccess(float delaySeconds, bool fromThisMoment);

  /// False while the time is before `nextTime`; otherwise restarts the timer and grants.
  bool GetAccess();
  void ResetTimer();
  /// The next request is granted.
  void Break();

  /// Wall-clock second at which the next request is granted.
  double nextTime = 0;
  /// The delay in whole milliseconds.
  int64_t timeSpan = 0;
};

}  // namespace chipfall
