// One headless play of a level by a bot, and the seed each play of a playtest gets.
#pragma once

#include <cstdint>

#include <string>
#include "app/booster_bot.h"

namespace chipfall {

class HeadlessGame;
class LevelDesign;

/// What one play ended with.
struct PlayResult {
  bool won = false;
  /// The play did not end within the frame and move limits (counted as not won).
  bool unfinished = false;
  int stars = 0;
  /// Moves left when all goals were reached (before the completion bonus spends them); 0 for a
  /// play that was not won.
  int movesLeft = 0;
  /// Final score, completion bonus included.
  int score = 0;
  /// Actions the bot made (swaps under the swap rule).
  int swaps = 0;
  /// Frames stepped for this play, 1/60 s each.
  int64_t frames = 0;
  /// Why the level could not be played (not built, or its pieces never settled); empty for a
  /// real play. Such a play is an error of the level, not a loss.
  std::string error;

  bool operator==(const PlayResult&) const = default;
};

/// The seed of play `run` of level `level` in a playtest seeded with `seed`: a mix of the three
/// only, so a play's course does not depend on which thread plays it or when.
uint64_t PlaySeed(uint64_t seed, int level, int run);

/// Plays `design` to its end with the named bot ("random", "greedy", …) on `game`, reseeded
/// with `seed` first. For a play that depends on `seed` alone, `game` is new and was made with
/// the same seed (the game seeds every turn from the seed it was made with); a game that has
/// played before gives a valid play of its own, as the benchmarks use it.
/// With `boosters` the player holds exactly those boosters at the start of the play, and the
/// bot spends them (BoosterBot's policy).
PlayResult PlayLevel(HeadlessGame& game, const LevelDesign& design, const std::string& bot,
                     uint64_t seed, const BoosterInventory& boosters = {});

}  // namespace chipfall
