// The headless form of the chain rule's action: a chain drawn through the pointer.
#pragma once

#include "app/player_action.h"

namespace chipfall {

class HeadlessGame;

/// Draws `chain:x,y/...` slot by slot and lets go. A chain the board does not take (slots that
/// are no straight neighbours, or one the rule refuses on the way) is walked back to its first
/// slot before the pointer lets go, so it spends nothing: Refused.
ActionOutcome DriveChain(HeadlessGame& game, const PlayerAction& action, int maxFrames);

}  // namespace chipfall
