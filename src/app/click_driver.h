// The headless form of the click rule's tap: one press and release on a slot.
#pragma once

#include "app/player_action.h"

namespace chipfall {

class HeadlessGame;

/// Plays a `tap:x,y` on a level of the click rule and steps until its turn is over; Unsupported
/// for other actions and rules.
ActionOutcome DriveTap(HeadlessGame& game, const PlayerAction& action, int maxFrames);

}  // namespace chipfall
