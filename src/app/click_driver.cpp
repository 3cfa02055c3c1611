// The tap driver of the headless game.
#include "app/click_driver.h"

#include "app/headless_game.h"
#include "board/slot.h"
#include "framework/cached_cast.h"
#include "rules/click_rule.h"

namespace chipfall {

ActionOutcome DriveTap(HeadlessGame& game, const PlayerAction& action, int maxFrames) {
  const auto* tap = std::get_if<TapAction>(&action);
  if (!tap || !CachedCast<MatchClickRule>(game.rule())) return ActionOutcome::Unsupported;
  if (!game.RunUntilWaiting(maxFrames) || !game.playing()) return ActionOutcome::Ended;
  if (!Slot::HasSlot(tap->slot)) return ActionOutcome::OffBoard;
  const int before = game.movesLeft();
  game.SeedTurn();
  game.DrivePointer({game.SlotPoint(tap->slot)});
  // A group tap spends its move once its chips have gathered; a mix once it has gone.
  for (int i = 0; i < maxFrames; ++i) {
    auto* rule = CachedCast<MatchClickRule>(game.rule());
    if (!rule || !rule->matching) break;
    game.Step();
  }
  if (game.movesLeft() >= before) return ActionOutcome::Refused;
  game.RunUntilWaiting(maxFrames);
  return game.playing() ? ActionOutcome::Kept : ActionOutcome::Ended;
}

}  // namespace chipfall
