// The headless form of the chain rule's action: a chain drawn through the pointer.
#include "app/chain_driver.h"

#include <cstdlib>

#include "app/headless_game.h"
#include "board/control_assistant.h"
#include "board/slot.h"
#include "framework/cached_cast.h"
#include "rules/chain_rule.h"

namespace chipfall {
namespace {

bool Neighbours(int2 a, int2 b) {
  return std::abs(a.x - b.x) + std::abs(a.y - b.y) == 1;
}

}  // namespace

ActionOutcome DriveChain(HeadlessGame& game, const PlayerAction& action, int maxFrames) {
  const auto* chain = std::get_if<ChainAction>(&action);
  if (!chain) return ActionOutcome::Unsupported;
  auto* rule = CachedCast<MatchChainRule>(game.rule());
  if (!rule) return ActionOutcome::Unsupported;
  if (!game.RunUntilWaiting(maxFrames) || !game.playing()) return ActionOutcome::Ended;
  rule = CachedCast<MatchChainRule>(game.rule());
  if (!rule) return ActionOutcome::Ended;
  const auto& slots = chain->slots;
  for (size_t i = 0; i < slots.size(); ++i) {
    if (!Slot::HasSlot(slots[i])) return ActionOutcome::OffBoard;
    if (i > 0 && !Neighbours(slots[i - 1], slots[i])) return ActionOutcome::Refused;
  }
  auto* control = ControlAssistant::main;
  if (!control) return ActionOutcome::Unsupported;
  int before = game.movesLeft();
  game.SeedTurn();
  // Press on the first slot, then one slot a frame while the chain takes each of them.
  control->SetPointer({true, true, false, game.SlotPoint(slots.front())});
  game.Step();
  bool taken = rule->filling && rule->slot_stack.size() == 1;
  for (size_t i = 1; taken && i < slots.size(); ++i) {
    control->SetPointer({false, true, false, game.SlotPoint(slots[i])});
    game.Step();
    taken = rule->slot_stack.size() == i + 1;
  }
  if (!taken && rule->filling) {
    // Back along the drawn part to its first slot: a chain of one cancels.
    for (size_t i = rule->slot_stack.size(); i-- > 1 && rule->slot_stack.size() > 1;) {
      control->SetPointer({false, true, false, game.SlotPoint(rule->slot_stack[i - 1]->position)});
      game.Step();
    }
  }
  control->SetPointer({false, false, false, game.SlotPoint(slots.back())});
  game.Step();
  for (int i = 0; i < maxFrames && rule->releasing(); ++i) game.Step();
  if (!taken || game.movesLeft() >= before) {
    game.RunUntilWaiting(maxFrames);
    return ActionOutcome::Refused;
  }
  game.RunUntilWaiting(maxFrames);
  return game.playing() ? ActionOutcome::Kept : ActionOutcome::Ended;
}

}  // namespace chipfall
