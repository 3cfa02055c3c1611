// Stars from scores: the map's remembered stars and the geometry of the in-level star bar.
#pragma once

#include <cstdint>

#include "platform/vec.h"

namespace chipfall {

class LevelDesign;

enum class StarType : int32_t { None = 0, First = 1, Second = 2, Third = 3 };

/// Stars a level shows on the map from the player's best score.
class ScoreStarFromMemory {
 public:
  /// The stars the best score earns, counted as in play (SessionInfo::StarCountFor): a best
  /// score equal to a threshold earns that star. 0 without a level.
  static int HowManyStars(const LevelDesign* level, int bestScore);
};

/// Pure helpers behind the score bar, its notches, the score counter and the star images.
namespace ScoreStars {

/// The score needed for a star; 0 for StarType::None.
int Threshold(const LevelDesign& level, StarType star);
/// Radial fill of the score bar, score ÷ third-star score (1 when that score is not positive).
float BarFill(int score, int thirdStarScore);
/// Angle of a star's notch on the bar, degrees from the top: −360 × threshold ÷ third-star score.
float NotchAngle(int threshold, int thirdStarScore);
/// Where a notch sits relative to the bar's centre, for an angle measured from the top
/// (negative angles go clockwise).
float2 NotchPosition(float angleDegrees, float radius);
/// The score counter's next shown value: towards `target` by at most thirdStarScore × 0.3 per
/// second of `unscaledSeconds`.
float CounterStep(float shown, int target, int thirdStarScore, float unscaledSeconds);
/// A star image is shown when its star's threshold is at most the score.
bool StarImageShown(const LevelDesign& level, StarType star, int score);

}  // namespace ScoreStars

}  // namespace chipfall
