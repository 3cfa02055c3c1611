// The player's counters, read from the current profile.
#include "app/view/player_status.h"

#include "goals/score_stars.h"
#include "level/level_assistant.h"
#include "profile/current_user.h"
#include "profile/life_system_task.h"
#include "profile/true_time.h"

namespace chipfall {

// Copies the profile's counters into a plain value on each call and keeps nothing between calls,
// so a caller sees a change only by reading again. Both functions accept a missing profile: the
// status keeps its defaults with known false, and the star count is 0.
PlayerStatus ReadPlayerStatus() {
  PlayerStatus s;
  CurrentUser* user = CurrentUser::main.get();
  if (!user) return s;
  s.known = true;
  s.lives = user->GetItem(ItemID::life);
  s.maxLives = user->GetItem(ItemID::lifeslot);
  s.coins = user->GetItem(ItemID::coin);
  s.currentLevel = user->level();
  if (auto& life = user->lifeSystem) {
    s.unlimitedLives = life->GetUnlimitedHours() > 0;
    // With 3 of 5 lives the timer is read; with 5 of 5 and no unlimited hours it stays empty.
    if (s.unlimitedLives || s.lives < s.maxLives) s.lifeTimer = life->GetTimer();
    s.livesOffline = !s.unlimitedLives && s.lives < s.maxLives && !TrueTime::IsKnown();
  }
  return s;
}

int LevelStars(int level) {
  CurrentUser* user = CurrentUser::main.get();
  if (!user || !LevelAssistant::main) return 0;
  auto design = LevelAssistant::main->GetDesign(level);
  return design ? ScoreStarFromMemory::HowManyStars(design.get(), user->GetScore(level)) : 0;
}

}  // namespace chipfall
