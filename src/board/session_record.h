// What the end of a level play writes into the player's record: statistics, lives, the save.
#pragma once

namespace chipfall {

class SessionRecord {
 public:
  /// Won: best score, one more session and success; the profile is written.
  static void LevelWon(int level, int score);
  /// Lost: one more session and failure; the profile is written.
  static void LevelLost(int level);
  /// Left by the player: one more session and escape; the profile is written.
  static void LevelLeft(int level);
  /// Burns one life (unless lives are unlimited).
  static void BurnLife();
  /// The player may start a level.
  static bool HasLife();
};

}  // namespace chipfall
