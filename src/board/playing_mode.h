// The playing modes of a session's main loop and the results of between-turn reactions.
#pragma once

#include <cstdint>

namespace chipfall {

enum class PlayingMode : int32_t {
  NA = 0,
  Wait = 1,
  Matching = 2,
  Gravity = 3,
  Reaction = 4,
  TargetChecking = 5,
  Shuffle = 6,
  ResourceChecking = 7,
  Bonus = 8,
  YouWin = 9,
  YouLose = 10,
  Booster = 11,
};

const char* PlayingModeName(PlayingMode mode);

/// Bit flags: when a reaction runs.
enum class ReactionType : int32_t { Move = 1, Match = 2 };

/// What a reaction's sequence asks for when it ends.
enum class ReactionResult : int32_t { Gravity = 0, GravityAndRepeate = 1, Complete = 2 };

}  // namespace chipfall
