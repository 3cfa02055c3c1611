// A time-slicing gate on the wall clock.
#include "framework/delayed_access.h"

#include <cmath>
#include <limits>

#include "platform/game_time.h"

namespace chipfall {

// Grants access once the wall clock reaches nextTime, then sets the next time one span after the
// grant itself, so a late request does not earn extra grants.
DelayedAccess::DelayedAccess(float delaySeconds, bool fromThisMoment)
    : timeSpan(static_cast<int64_t>(std::llround(delaySeconds * 1000.0))) {
  if (fromThisMoment)
    ResetTimer();
  else
    Break();
}

bool DelayedAccess::GetAccess() {
  if (GameTime::WallClock() < nextTime) return false;
  ResetTimer();
  return true;
}

void DelayedAccess::ResetTimer() {
  nextTime = GameTime::WallClock() + timeSpan / 1000.0;
}

void DelayedAccess::Break() {
  // Earlier than any clock reading, so the comparison in GetAccess cannot refuse.
  nextTime = -std::numeric_limits<double>::infinity();
}

}  // namespace chipfall
