// A completion bonus that strikes one 3 × 3 square per leftover move, from the top right down.
#include "goals/airstrike_bonus.h"

#include <algorithm>

#include "board/complete_bonus.h"
#include "board/hit_context.h"
#include "board/project.h"
#include "board/score_effect.h"
#include "board/session_info.h"
#include "board/slot.h"
#include "board/slot_content.h"
#include "framework/config.h"
#include "framework/grid.h"
#include "platform/platform_random.h"

namespace chipfall {

// Spends leftover moves by hitting random active slots. Logic picks the targets and launches
// either a rocket or a timed Flight at each, and both end in Hit, which burns the move on landing
// rather than at launch. Logic returns only when the launched strikes are over, so the next count
// of moves is up to date.
void AirstrikeBonus::Configure(Config& c) {
  CompleteBonus::Configure(c);
  c.Value("bombsCount", bombsCount);
  c.Value("rocketEffect", rocketEffect);
}

bool AirstrikeBonus::IsComplete() {
  return !SessionInfo::current || SessionInfo::current->OutOfLimit();
}

Routine AirstrikeBonus::Logic() {
  if (!SessionInfo::current) co_return;
  SessionInfo& session = *SessionInfo::current;
  int n = std::min(session.GetMovesCount(), bombsCount);

  std::vector<Slot*> targets(Slot::allActive().begin(), Slot::allActive().end());
  // Drops random slots until n are left, so no slot is struck twice in a pass. The max keeps a
  // negative count from emptying the list past zero.
  while (static_cast<int>(targets.size()) > std::max(0, n))
    targets.erase(targets.begin() + PlatformRandom::Range(0, static_cast<int>(targets.size())));
  // Larger x + y goes first: a slot at (7, 7) with sum 14 comes before one at (0, 7) with sum 7.
  std::stable_sort(targets.begin(), targets.end(),
                   [](Slot* a, Slot* b) { return a->x() + a->y() > b->x() + b->y(); });

  // Moves left but nothing to strike (no slot, or no strikes allowed): spend them, or the bonus
  // would never end.
  if (targets.empty())
    while (session.BurnMove()) {
    }

  strikes_.clear();
  rockets_.clear();
  const float offset = Project::main ? Project::main->slot_offset : 0.7f;
  for (Slot* slot : targets) {
    if (auto* rocket = Content::Emit<StrikeEffect>(rocketEffect.get())) {
      // With the fallback spacing of 0.7 the rocket starts 2.8 to the right of its target and 8.4
      // above it.
      rocket->SetWorldPosition(slot->worldPosition() + float3{launchX, launchY, 0} * offset);
      rocket->SetTarget(slot);
      // The slot may vanish during the flight, so it is looked up again on landing; if it is gone
      // or killed, no move is burned.
      Ref<Slot> at(slot);
      rocket->onReach.push_back([at] {
        if (Slot* s = at.get(); s && !s->killed()) Hit(s);
      });
      rockets_.push_back(Ref<StrikeEffect>(rocket));
      rocket->Play();
    } else {
      strikes_.push_back(StartRoutine(Flight(slot)));
    }
    co_yield Wait::Seconds{0.1};
  }
  if (session.rule) session.rule->matchDate++;
  // Timed strikes count as over when their routine stops, rockets when their reference no longer
  // resolves.
  while (std::any_of(strikes_.begin(), strikes_.end(), Scheduler::IsRunning) ||
         std::any_of(rockets_.begin(), rockets_.end(),
                     [](const Ref<StrikeEffect>& r) { return static_cast<bool>(r.get()); }))
    co_yield Wait::Seconds{0.3};
}

Routine AirstrikeBonus::Flight(Slot* slot) {
  Ref<Slot> target(slot);
  co_yield Wait::Seconds{flightTime};
  if (Slot* s = target.get(); s && !s->killed()) Hit(s);
}

int AirstrikeBonus::Hit(Slot* slot) {
  if (!slot) return 0;
  if (SessionInfo::current) SessionInfo::current->BurnMove();
  float3 center = slot->worldPosition();
  IChip::Explode(center, 3, 100);
  int sum = slot->Hit(nullptr);
  // The neighbours share one context, while the centre is hit without any. Missing or inactive
  // neighbours are skipped, so a corner strike adds up fewer slots.
  HitContextPtr context = HitContext::Make(HitReason::BombExplosion);
  for (Side side : Utils::allSides) {
    Slot* near = Slot::HasSlot(slot->position + side);
    if (near && near->isActiveSlot) sum += near->Hit(context);
  }
  ScoreEffect::ShowScore(center, sum, slot->color(), 2);
  return sum;
}

}  // namespace chipfall
