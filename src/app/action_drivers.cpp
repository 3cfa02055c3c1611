// The action drivers of the headless game.
#include "app/action_drivers.h"

#include <array>

#include "app/booster_driver.h"
#include "app/chain_driver.h"
#include "app/click_driver.h"
#include "app/headless_game.h"

namespace chipfall {

ActionOutcome DriveSwap(HeadlessGame& game, const PlayerAction& action, int maxFrames) {
  const auto* swap = std::get_if<SwapAction>(&action);
  // Other rules read a drag differently (a tap, a chain): a swap is not theirs to take.
  if (!swap || (game.rule() && !game.swapRule())) return ActionOutcome::Unsupported;
  return game.Swap(swap->from, swap->side, maxFrames);
}

std::span<const ActionDriver> ActionDrivers() {
  static constexpr std::array<ActionDriver, 4> drivers{
      &DriveSwap,
      &DriveTap,
      &DriveChain,
      &DriveBooster,
  };
  return drivers;
}

}  // namespace chipfall
