// A completion bonus that plays the leftover moves itself, ten times faster.
#pragma once

#include "board/complete_bonus.h"
#include "board/level_rule.h"
#include "board/piece_capabilities.h"
#include "board/slot_content.h"

namespace chipfall {

/// Works with the swap rule only.
class AutoPlayBonus : public CompleteBonus, public ILevelRuleExclusive {
  CHIPFALL_LIVE_CLASS(AutoPlayBonus)
 public:
  /// Points for each move left when no move can be played.
  static constexpr int pointsPerMove = 10;

  /// One automatic move per pass: the swap with the highest potential.
  Routine Logic() override;
  /// No move is left.
  bool IsComplete() override;
  /// Accepts a MatchThreeSwapRule and nothing else.
  bool IsCompatibleWith(LevelRule* rule) override;

 private:
  /// Turns every move left into points, one each 0.1 s.
  static Routine MovesToPoints();
};

}  // namespace chipfall
