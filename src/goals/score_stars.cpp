// Stars from scores: the map's remembered stars and the geometry of the in-level star bar.
#include "goals/score_stars.h"

#include <algorithm>
#include <cmath>

#include "board/session_info.h"
#include "level/level_design.h"

namespace chipfall {

// Turns scores into stars and into the numbers that draw the star bar. The map's star count is
// left to SessionInfo, while the helpers below work from the level's three thresholds. They keep
// no state: the caller holds the shown counter value and passes it back to CounterStep each time.
int ScoreStarFromMemory::HowManyStars(const LevelDesign* level, int bestScore) {
  return level ? SessionInfo::StarCountFor(*level, bestScore) : 0;
}

namespace ScoreStars {

int Threshold(const LevelDesign& level, StarType star) {
  switch (star) {
    case StarType::First:
      return level.firstStarScore;
    case StarType::Second:
      return level.secondStarScore;
    case StarType::Third:
      return level.thirdStarScore;
    default:
      return 0;
  }
}

float BarFill(int score, int thirdStarScore) {
  // Guards the division; a level without a positive third-star score shows a full bar.
  if (thirdStarScore <= 0) return 1.0f;
  return static_cast<float>(score) / static_cast<float>(thirdStarScore);
}

float NotchAngle(int threshold, int thirdStarScore) {
  if (thirdStarScore <= 0) return 0.0f;
  // A threshold of 500 with a third star at 1000 gives -180, the bottom of the bar.
  return -360.0f * static_cast<float>(threshold) / static_cast<float>(thirdStarScore);
}

float2 NotchPosition(float angleDegrees, float radius) {
  constexpr float degrees = 3.14159265358979f / 180.0f;
  // For -90 degrees and radius 10 this gives about (10, 0), the right-hand side.
  float a = angleDegrees * degrees;
  // Zero points up; positive angles turn counter-clockwise.
  return {-std::sin(a) * radius, std::cos(a) * radius};
}

float CounterStep(float shown, int target, int thirdStarScore, float unscaledSeconds) {
  // With a third star at 10000 and 0.1 s passed, the step is at most 300. The min and max below
  // stop the value exactly at the target, from either side.
  float limit = static_cast<float>(std::max(0, thirdStarScore)) * 0.3f * unscaledSeconds;
  float goal = static_cast<float>(target);
  return shown < goal ? std::min(goal, shown + limit) : std::max(goal, shown - limit);
}

bool StarImageShown(const LevelDesign& level, StarType star, int score) {
  return Threshold(level, star) <= score;
}

}  // namespace ScoreStars

}  // namespace chipfall
