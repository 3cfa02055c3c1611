// Bots of the chain rule: a random and a greedy chain drawer.
#include "app/chain_bots.h"

#include <algorithm>

#include "app/greedy_pick.h"
#include "app/headless_game.h"
#include "framework/cached_cast.h"
#include "rules/chain_rule.h"

namespace chipfall {

// Lets a bot play the chain rule by choosing among the chains the rule itself finds. Choose gives
// up with no action when the level has another rule or the search is empty, so Pick can index its
// list freely.
ChainAction ChainOf(const ChainMove& move) {
  return {move.slots};
}

bool ChainBot::Plays(const LevelRule& rule) const {
  return CachedCast<const MatchChainRule>(&rule) != nullptr;
}

std::optional<PlayerAction> ChainBot::Choose(HeadlessGame& game) {
  auto* rule = CachedCast<MatchChainRule>(game.rule());
  if (!rule) return std::nullopt;
  auto moves = rule->FindMoves();
  if (moves.empty()) return std::nullopt;
  return Pick(moves);
}

ChainAction RandomChainBot::Pick(const std::vector<ChainMove>& moves) {
  const ChainMove& m = moves[random_.Range(0, static_cast<int>(moves.size()) - 1)];
  // The cut keeps the front of the chain, so its slots stay in drawing order: a move of 5 slots
  // gives bounds 2 and 5, and a length of 3 keeps the first three.
  int length = random_.Range(2, static_cast<int>(m.slots.size()));
  return {std::vector<int2>(m.slots.begin(), m.slots.begin() + length)};
}

ChainAction GreedyChainBot::Pick(const std::vector<ChainMove>& moves) {
  return ChainOf(moves[GreedyPick(
      moves, [](const ChainMove& m) { return m.potencial; }, random_)]);
}

std::unique_ptr<IBot> MakeChainBot(const std::string& name, int seed) {
  if (name == "random") return std::make_unique<RandomChainBot>(seed);
  if (name == "greedy") return std::make_unique<GreedyChainBot>(seed);
  return nullptr;
}

}  // namespace chipfall
