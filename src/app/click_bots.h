// Bots of the click rule: the taps the board offers, and a random and a greedy choice of them.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/bot.h"
#include "framework/grid.h"
#include "framework/urandom.h"

namespace chipfall {

class MatchClickRule;

/// One tap the board takes, and what it is worth at once.
struct ClickMove {
  int2 slot;
  /// Pieces of the group (0 for a bomb tap).
  int size = 0;
  /// The group leaves a bomb, or the tapped bomb mixes with a neighbour.
  bool bomb = false;
  bool mix = false;
  /// The immediate value the greedy bot compares.
  int value = 0;
};

/// Every tap that does something: one slot of each group of two or more (not a bomb, which
/// would go off instead), and every tappable bomb.
std::vector<ClickMove> ClickMoves(const MatchClickRule& rule);

/// A bot of the click rule: picks one of the board's taps.
class ClickBot : public IBot {
 public:
  bool Plays(const LevelRule& rule) const override;
  std::optional<PlayerAction> Choose(HeadlessGame& game) final;

 protected:
  /// The index of the tap to play among `moves` (never empty).
  virtual size_t Pick(const std::vector<ClickMove>& moves) = 0;
};

/// A uniform tap among those that do something.
class RandomClickBot : public ClickBot {
 public:
  explicit RandomClickBot(int seed) : random_(seed) {}
  const char* name() const override { return "random"; }

 protected:
  size_t Pick(const std::vector<ClickMove>& moves) override;

 private:
  URandom random_;
};

/// The tap of the best immediate value: big groups, groups that leave a bomb or crack blocks
/// next to them, bombs and mixes; ties broken by the seeded random source.
class GreedyClickBot : public ClickBot {
 public:
  explicit GreedyClickBot(int seed) : random_(seed) {}
  const char* name() const override { return "greedy"; }

 protected:
  size_t Pick(const std::vector<ClickMove>& moves) override;

 private:
  URandom random_;
};

/// "random" or "greedy" for the click rule; none for another name.
std::unique_ptr<IBot> MakeClickBot(const std::string& name, int seed);

}  // namespace chipfall
