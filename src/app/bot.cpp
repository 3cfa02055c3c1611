// The random and greedy bots.
#include "app/bot.h"

#include <array>

#include "app/chain_bots.h"
#include "app/headless_game.h"
#include "board/level_rule.h"
#include "framework/cached_cast.h"

namespace chipfall {

SwapAction SwapOf(const MatchThreeSwapRule::Move& move) {
  return {move.from, move.to.x > move.from.x ? Side::Right : Side::Top};
}

bool SwapBot::Plays(const LevelRule& rule) const {
  return CachedCast<const MatchThreeSwapRule>(&rule) != nullptr;
}

std::optional<PlayerAction> SwapBot::Choose(HeadlessGame& game) {
  auto* rule = game.swapRule();
  if (!rule) return std::nullopt;
  auto moves = rule->FindMoves();
  if (moves.empty()) return std::nullopt;
  return SwapOf(moves[Pick(moves)]);
}

size_t RandomBot::Pick(const std::vector<MatchThreeSwapRule::Move>& moves) {
  return static_cast<size_t>(random_.Range(0, static_cast<int>(moves.size()) - 1));
}

size_t GreedyBot::Pick(const std::vector<MatchThreeSwapRule::Move>& moves) {
  int best = -1;
  for (auto& m : moves) best = std::max(best, m.potencial);
  std::vector<size_t> ties;
  for (size_t i = 0; i < moves.size(); ++i)
    if (moves[i].potencial == best) ties.push_back(i);
  return ties[random_.Range(0, static_cast<int>(ties.size()) - 1)];
}

std::unique_ptr<IBot> MakeSwapBot(const std::string& name, int seed) {
  if (name == "random") return std::make_unique<RandomBot>(seed);
  if (name == "greedy") return std::make_unique<GreedyBot>(seed);
  return nullptr;
}

std::span<const BotMaker> BotMakers() {
  static constexpr std::array<BotMaker, 2> makers{&MakeSwapBot, &MakeChainBot};
  return makers;
}

namespace {

/// The bots of one name, one per rule that has it: plays with whichever plays the level's rule.
class RuleBots : public IBot {
 public:
  RuleBots(std::string name, std::vector<std::unique_ptr<IBot>> bots)
      : name_(std::move(name)), bots_(std::move(bots)) {}
  const char* name() const override { return name_.c_str(); }
  bool Plays(const LevelRule& rule) const override { return Of(rule) != nullptr; }
  std::optional<PlayerAction> Choose(HeadlessGame& game) override {
    IBot* bot = game.rule() ? Of(*game.rule()) : nullptr;
    return bot ? bot->Choose(game) : std::nullopt;
  }
  std::optional<PlayerAction> ChooseBeforeLevel(HeadlessGame& game) override {
    IBot* bot = game.rule() ? Of(*game.rule()) : nullptr;
    return bot ? bot->ChooseBeforeLevel(game) : std::nullopt;
  }

 private:
  IBot* Of(const LevelRule& rule) const {
    for (auto& b : bots_)
      if (b->Plays(rule)) return b.get();
    return nullptr;
  }
  std::string name_;
  std::vector<std::unique_ptr<IBot>> bots_;
};

}  // namespace

std::unique_ptr<IBot> MakeBot(const std::string& name, int seed) {
  std::vector<std::unique_ptr<IBot>> bots;
  for (BotMaker make : BotMakers())
    if (auto bot = make(name, seed)) bots.push_back(std::move(bot));
  if (bots.empty()) return nullptr;
  if (bots.size() == 1) return std::move(bots.front());
  return std::make_unique<RuleBots>(name, std::move(bots));
}

}  // namespace chipfall
