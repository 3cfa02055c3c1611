// Bots that choose the player's next action, for replays and playtesting.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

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
  /// The choice on the pre-level booster page (a single-use booster), or none to start
  /// without one.
  virtual std::optional<PlayerAction> ChooseBeforeLevel(HeadlessGame& game) { return {}; }
};

/// The swap that plays a move of the swap rule's move search.
SwapAction SwapOf(const MatchThreeSwapRule::Move& move);

/// A bot of the swap rule: picks one move of the rule's move search.
class SwapBot : public IBot {
 public:
  bool Plays(const LevelRule& rule) const override;
  std::optional<PlayerAction> Choose(HeadlessGame& game) final;

 protected:
  /// The index of the move to play among `moves` (never empty).
  virtual size_t Pick(const std::vector<MatchThreeSwapRule::Move>& moves) = 0;
};

/// A uniform legal swap.
class RandomBot : public SwapBot {
 public:
  explicit RandomBot(int seed) : random_(seed) {}
  const char* name() const override { return "random"; }

 protected:
  size_t Pick(const std::vector<MatchThreeSwapRule::Move>& moves) override;

 private:
  URandom random_;
};

/// The swap with the best immediate value from the move search; ties broken by the seeded
/// random source.
class GreedyBot : public SwapBot {
 public:
  explicit GreedyBot(int seed) : random_(seed) {}
  const char* name() const override { return "greedy"; }

 protected:
  size_t Pick(const std::vector<MatchThreeSwapRule::Move>& moves) override;

 private:
  URandom random_;
};

/// The bot of one rule's family for a name ("random", "greedy"), or none when the family has no
/// bot of that name.
using BotMaker = std::unique_ptr<IBot> (*)(const std::string& name, int seed);

/// The swap rule's bots.
std::unique_ptr<IBot> MakeSwapBot(const std::string& name, int seed);

/// Every rule's bot maker; a rule with bots of its own adds its maker to the list in bot.cpp.
std::span<const BotMaker> BotMakers();

/// The bots of every rule that go by one name, as one bot: each level is played by the first
/// of them that plays its rule.
class RuleBots : public IBot {
 public:
  RuleBots(std::string name, std::vector<std::unique_ptr<IBot>> bots)
      : name_(std::move(name)), bots_(std::move(bots)) {}
  const char* name() const override { return name_.c_str(); }
  bool Plays(const LevelRule& rule) const override { return For(rule) != nullptr; }
  std::optional<PlayerAction> Choose(HeadlessGame& game) override;
  std::optional<PlayerAction> ChooseBeforeLevel(HeadlessGame& game) override;

 private:
  IBot* For(const LevelRule& rule) const;
  std::string name_;
  std::vector<std::unique_ptr<IBot>> bots_;
};

/// "random" or "greedy", for every rule that has one; none for another name.
std::unique_ptr<IBot> MakeBot(const std::string& name, int seed);

}  // namespace chipfall
