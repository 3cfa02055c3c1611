// Bots of the chain rule: a random and a greedy chain drawer.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/bot.h"
#include "framework/urandom.h"
#include "rules/chain_moves.h"

namespace chipfall {

/// The chain that plays a chain move.
ChainAction ChainOf(const ChainMove& move);

/// A bot of the chain rule: picks one chain of the rule's move search.
class ChainBot : public IBot {
 public:
  bool Plays(const LevelRule& rule) const override;
  std::optional<PlayerAction> Choose(HeadlessGame& game) final;

 protected:
  /// The chain to draw among `moves` (never empty).
  virtual ChainAction Pick(const std::vector<ChainMove>& moves) = 0;
};

/// A uniform chain of the search, cut to a uniform length of two or more.
class RandomChainBot : public ChainBot {
 public:
  explicit RandomChainBot(int seed) : random_(seed) {}
  const char* name() const override { return "random"; }

 protected:
  ChainAction Pick(const std::vector<ChainMove>& moves) override;

 private:
  URandom random_;
};

/// The chain that hits the most pieces; ties broken by the seeded random source.
class GreedyChainBot : public ChainBot {
 public:
  explicit GreedyChainBot(int seed) : random_(seed) {}
  const char* name() const override { return "greedy"; }

 protected:
  ChainAction Pick(const std::vector<ChainMove>& moves) override;

 private:
  URandom random_;
};

/// "random" or "greedy" for chain levels; none for another name.
std::unique_ptr<IBot> MakeChainBot(const std::string& name, int seed);

}  // namespace chipfall
