// Bots that choose the player's next action, for replays and playtesting.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/player_action.h"
#include "framework/urandom.h"
#include "rules/match_three_swap_rule.h"

namespace chipfall {

class HeadlessGame;
class LevelRule;

/// Chooses the next action on the current board; new kinds (a chain bot, a tapping bot, one
/// that uses boosters) only need this interface.
class IBot {
 public:
  virtual ~IBot() = default;
  virtual const char* name() const = 0;
  /// The bot knows how to play levels of this rule.
  virtual bool Plays(const LevelRule& rule) const = 0;
  /// The next action, or none when the board offers none right now.
  virtual std::optional<PlayerAction> Choose(HeadlessGame& game) = 0;
};

/// The swap that plays a move of the swap rule's move search.
SwapAction SwapOf(const MatchThreeSwapRule::Move& move);

/// A uniform legal swap.
class RandomBot : public IBot {
 public:
  explicit RandomBot(int seed) : random_(seed) {}
  const char* name() const override { return "random"; }
  bool Plays(const LevelRule& rule) const override;
  std::optional<PlayerAction> Choose(HeadlessGame& game) override;

 private:
  URandom random_;
};

/// The swap with the best immediate value from the move search; ties broken by the seeded
/// random source.
class GreedyBot : public IBot {
 public:
  explicit GreedyBot(int seed) : random_(seed) {}
  const char* name() const override { return "greedy"; }
  bool Plays(const LevelRule& rule) const override;
  std::optional<PlayerAction> Choose(HeadlessGame& game) override;

 private:
  URandom random_;
};

/// "random" or "greedy"; none for another name.
std::unique_ptr<IBot> MakeBot(const std::string& name, int seed);

}  // namespace chipfall
