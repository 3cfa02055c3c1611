// The random and greedy bots.
#include "app/bot.h"

namespace chipfall {

std::optional<MatchThreeSwapRule::Move> RandomBot::Choose(MatchThreeSwapRule& rule) {
  auto moves = rule.FindMoves();
  if (moves.empty()) return std::nullopt;
  int i = random_.Range(0, static_cast<int>(moves.size()) - 1);
  return moves[i];
}

std::optional<MatchThreeSwapRule::Move> GreedyBot::Choose(MatchThreeSwapRule& rule) {
  auto moves = rule.FindMoves();
  if (moves.empty()) return std::nullopt;
  int best = -1;
  for (auto& m : moves) best = std::max(best, m.potencial);
  std::vector<size_t> ties;
  for (size_t i = 0; i < moves.size(); ++i)
    if (moves[i].potencial == best) ties.push_back(i);
  size_t pick = ties[random_.Range(0, static_cast<int>(ties.size()) - 1)];
  return moves[pick];
}

std::unique_ptr<IBot> MakeBot(const std::string& name, int seed) {
  if (name == "random") return std::make_unique<RandomBot>(seed);
  if (name == "greedy") return std::make_unique<GreedyBot>(seed);
  return nullptr;
}

}  // namespace chipfall
