// The headless form of a booster used: chosen through its button, aimed by a tap.
#pragma once

#include "app/player_action.h"

namespace chipfall {

class HeadlessGame;

/// Plays "booster:NAME[@x,y]": a single-use booster is chosen on the pre-level booster page, a
/// multiple-use one from the booster bar while the board waits, then tapped on its target.
/// Refused (nothing consumed, the reason kept on the game) when the player has none, the
/// target is a hole, blocked or otherwise not one the booster takes, or the level or its rule
/// does not allow the booster now.
ActionOutcome DriveBooster(HeadlessGame& game, const PlayerAction& action, int maxFrames);

}  // namespace chipfall
