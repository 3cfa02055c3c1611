// A completion bonus that plays the leftover moves itself, ten times faster.
#include "goals/auto_play_bonus.h"

#include "board/gravity_lockers.h"
#include "board/session_info.h"
#include "board/slot.h"
#include "platform/game_time.h"
#include "platform/log.h"
#include "rules/match_three_swap_rule.h"

namespace chipfall {

bool AutoPlayBonus::IsComplete() {
  return !SessionInfo::current || SessionInfo::current->GetMovesCount() < 1;
}

bool AutoPlayBonus::IsCompatibleWith(LevelRule* rule) {
  return dynamic_cast<MatchThreeSwapRule*>(rule) != nullptr;
}

Routine AutoPlayBonus::MovesToPoints() {
  while (SessionInfo::current && SessionInfo::current->BurnMove()) {
    SessionInfo::current->AddScorePoint(pointsPerMove);
    co_yield Wait::Seconds{0.1};
  }
}

Routine AutoPlayBonus::Logic() {
  if (!SessionInfo::current) co_return;
  GameTime::SetTimeScale(10);
  co_yield Wait::While{[] { return !GravityLockers::Empty(); }};

  SessionInfo& session = *SessionInfo::current;
  auto* rule = dynamic_cast<MatchThreeSwapRule*>(session.rule.get());
  if (!rule) {
    // Under another rule no move could ever be played: the moves become points instead.
    Log::Error(
        "The automatic-play bonus works with the swap rule only; the moves left become points");
    co_yield MovesToPoints();
    co_return;
  }
  auto moves = rule->FindMoves();
  if (moves.empty()) {
    if (rule->Shuffle(false)) moves = rule->FindMoves();
    // A board that cannot be shuffled, or still has no move after a shuffle.
    if (moves.empty()) {
      co_yield MovesToPoints();
      co_return;
    }
  }
  const MatchThreeSwapRule::Move* best = &moves.front();
  for (const auto& m : moves)
    if (m.potencial > best->potencial) best = &m;
  Slot* from = Slot::HasSlot(best->from);
  Slot* to = Slot::HasSlot(best->to);
  session.BurnMove();
  if (from && to) co_yield rule->SwapByPlayerRoutine(from, to);
}

}  // namespace chipfall
