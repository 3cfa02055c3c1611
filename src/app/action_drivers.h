// The drivers that play player actions on the headless game: where a rule or a booster gives
// its actions their headless form.
#pragma once

#include <span>

#include "app/player_action.h"

namespace chipfall {

class HeadlessGame;

/// Plays `action` on `game` and steps until its turn is over. Returns Unsupported when the
/// action is not of the driver's kind or the current level's rule does not take it, so that the
/// next driver is asked; otherwise the action's outcome.
using ActionDriver = ActionOutcome (*)(HeadlessGame& game, const PlayerAction& action,
                                       int maxFrames);

/// Every driver, in the order HeadlessGame::Play asks them. A rule or booster with actions of
/// its own adds its driver to the list in action_drivers.cpp.
std::span<const ActionDriver> ActionDrivers();

/// The swap of the swap rule, through the pointer (HeadlessGame::Swap).
ActionOutcome DriveSwap(HeadlessGame& game, const PlayerAction& action, int maxFrames);

}  // namespace chipfall
