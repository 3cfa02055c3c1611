// The end of a level play in the player's record, through the profile.
#include "board/session_record.h"

#include "profile/current_user.h"
#include "profile/life_system_task.h"

namespace chipfall {
namespace {

void Count(int level, const std::function<void(User::LevelStatistic&)>& more) {
  auto& user = CurrentUser::main;
  if (!user) return;  // no player profile (tools and tests without one)
  user->sessionCount++;
  user->UpdateLevelStatistic(level, [&](User::LevelStatistic& s) {
    s.totalCount++;
    more(s);
  });
  user->Save();
}

}  // namespace

void SessionRecord::LevelWon(int level, int score) {
  Count(level, [&](User::LevelStatistic& s) {
    if (score > s.bestScore) s.bestScore = score;
    s.successedCount++;
  });
}

void SessionRecord::LevelLost(int level) {
  Count(level, [](User::LevelStatistic& s) { s.failedCount++; });
}

void SessionRecord::LevelLeft(int level) {
  Count(level, [](User::LevelStatistic& s) { s.escapedCount++; });
}

void SessionRecord::BurnLife() {
  if (CurrentUser::main && CurrentUser::main->lifeSystem) CurrentUser::main->lifeSystem->BurnLife();
}

bool SessionRecord::HasLife() {
  if (!CurrentUser::main || !CurrentUser::main->lifeSystem) return true;
  return CurrentUser::main->lifeSystem->HasLife();
}

}  // namespace chipfall
