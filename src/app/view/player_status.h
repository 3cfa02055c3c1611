// What the screens show of the player: lives and their refill timer, coins, level progress.
#pragma once

#include <string>

namespace chipfall {

/// The player's counters as shown this frame.
struct PlayerStatus {
  int lives = 0;
  int maxLives = 5;
  bool unlimitedLives = false;
  /// "mm:ss"-like time to the next life; empty while the lives are full.
  std::string lifeTimer;
  /// Lives are missing and wait for the trusted time: lifeTimer says they refill once online.
  bool livesOffline = false;
  int coins = 0;
  /// The level to play next (1 + the highest won one).
  int currentLevel = 1;
  /// A profile is loaded.
  bool known = false;
};

/// Reads the current profile (an empty status without one).
PlayerStatus ReadPlayerStatus();
/// Stars the player holds on a level, from the best score (0 when never won or unknown).
int LevelStars(int levelNumber);

}  // namespace chipfall
