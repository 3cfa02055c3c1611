// Bots that choose the next swap, for replays and playtesting.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "framework/urandom.h"
#include "rules/match_three_swap_rule.h"

namespace chipfall {

/// Chooses a move on the current board; new kinds only need this interface.
class IBot {
 public:
  virtual ~IBot() = default;
  virtual const char* name() const = 0;
  /// The next move, or none when the board offers none.
  virtual std::optional<MatchThreeSwapRule::Move> Choose(MatchThreeSwapRule& rule) = 0;
};

/// A uniform legal move.
class RandomBot : public IBot {
 public:
  explicit RandomBot(int seed) : random_(seed) {}
  const char* name() const override { return "random"; }
  std::optional<MatchThreeSwapRule::Move> Choose(MatchThreeSwapRule& rule) override;

 private:
  URandom random_;
};

/// The move with the best immediate value from the move search; ties broken by the seeded
/// random source.
class GreedyBot : public IBot {
 public:
  explicit GreedyBot(int seed) : random_(seed) {}
  const char* name() const override { return "greedy"; }
  std::optional<MatchThreeSwapRule::Move> Choose(MatchThreeSwapRule& rule) override;

 private:
  URandom random_;
};

/// "random" or "greedy"; none for another name.
std::unique_ptr<IBot> MakeBot(const std::string& name, int seed);

}  // namespace chipfall
