// A completion bonus that plays the leftover moves itself, ten times faster.
#include "goals/auto_play_bonus.h"

#include "board/gravity_lockers.h"
#include "board/level_rule.h"
#include "board/session_info.h"
#include "board/slot.h"
#include "platform/game_time.h"
#include "platform/log.h"

namespace chipfall {

bool AutoPlayBonus::IsComplete() {
  return !SessionInfo::current || SessionInfo::current->GetMovesCount() < 1;
}

bool AutoPlayBonus::IsCompatibleWith(LevelRule* rule) {
  return rule && rule->CanAutoPlay();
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
  LevelRule* rule = session.rule.get();
  if (!rule || !rule->CanAutoPlay()) {
    // Under another rule no move could ever be played: the moves become points instead.
    Log::Error(
        "The automatic-play bonus works with the swap rule only; the moves left become points");
    co_yield MovesToPoints();
    co_return;
  }
  if (!rule->ChooseAutoMove()) {
    co_yield MovesToPoints();
    co_return;
  }
  session.BurnMove();
  co_yield rule->AutoPlay();
}

}  // namespace chipfall
