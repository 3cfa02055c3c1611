// The random and greedy bots.
#include "app/bot.h"

#include <array>

#include "app/chain_bots.h"
#include "app/click_bots.h"
#include "app/greedy_pick.h"
#include "app/headless_game.h"
#include "board/level_rule.h"
#include "board/slot.h"
#include "framework/cached_cast.h"

namespace chipfall {

// Only x is compared: (2,3) to (3,3) gives Right, and any move whose end is not further right
// gives Top.
SwapAction SwapOf(const MatchThreeSwapRule::Move& move) {
  return {move.from, move.to.x > move.from.x ? Side::Right : Side::Top};
}

bool SwapBot::Plays(const LevelRule& rule) const {
  return CachedCast<const MatchThreeSwapRule>(&rule) != nullptr;
}

// Does the shared work of swap bots: searches, narrows the list to what a tutorial allows, then
// leaves the choice to the subclass's Pick.
std::optional<PlayerAction> SwapBot::Choose(HeadlessGame& game) {
  auto* rule = game.swapRule();
  if (!rule) return std::nullopt;
  // The bots pick by swap and value only: the search skips building each move's solution.
  auto moves = rule->FindMoves(false);
  // While a tutorial lets only some slots take input, the bot plays among the moves there
  // (when there is none, the board's other moves are refused as a player's would be).
  if (Slot::interactive && !Slot::interactive->empty()) {
    std::vector<MatchThreeSwapRule::Move> allowed;
    // Both ends must take input; a swap with one end outside the interactive slots is left out.
    for (const auto& m : moves)
      if (Slot::IsInteractive(Slot::HasSlot(m.from)) && Slot::IsInteractive(Slot::HasSlot(m.to)))
        allowed.push_back(m);
    if (!allowed.empty()) moves = std::move(allowed);
  }
  // Keeps Pick's precondition: with no moves, RandomBot would ask for the range 0 to -1 and the
  // index would be invalid.
  if (moves.empty()) return std::nullopt;
  return SwapOf(moves[Pick(moves)]);
}

size_t RandomBot::Pick(const std::vector<MatchThreeSwapRule::Move>& moves) {
  // The upper bound is itself a valid index, so five moves ask for 0 to 4.
  return static_cast<size_t>(random_.Range(0, static_cast<int>(moves.size()) - 1));
}

size_t GreedyBot::Pick(const std::vector<MatchThreeSwapRule::Move>& moves) {
  return GreedyPick(
      moves, [](const MatchThreeSwapRule::Move& m) { return m.potencial; }, random_);
}

// Null for an unknown name is how MakeBot learns to pass over this family.
std::unique_ptr<IBot> MakeSwapBot(const std::string& name, int seed) {
  if (name == "random") return std::make_unique<RandomBot>(seed);
  if (name == "greedy") return std::make_unique<GreedyBot>(seed);
  return nullptr;
}

std::span<const BotMaker> BotMakers() {
  // Static, so the returned span stays valid after the call. The order matters: it becomes the
  // order in which RuleBots asks its bots.
  static constexpr std::array<BotMaker, 3> makers{
      &MakeSwapBot,
      &MakeClickBot,
      &MakeChainBot,
  };
  return makers;
}

// The pointer is borrowed; bots_ keeps ownership.
IBot* RuleBots::For(const LevelRule& rule) const {
  for (auto& bot : bots_)
    if (bot->Plays(rule)) return bot.get();
  return nullptr;
}

// Gives no action when the game has no rule or no bot plays it. The rule is looked up on each
// call, so one object can serve levels of different rules.
std::optional<PlayerAction> RuleBots::Choose(HeadlessGame& game) {
  LevelRule* rule = game.rule();
  IBot* bot = rule ? For(*rule) : nullptr;
  return bot ? bot->Choose(game) : std::nullopt;
}

std::optional<PlayerAction> RuleBots::ChooseBeforeLevel(HeadlessGame& game) {
  LevelRule* rule = game.rule();
  IBot* bot = rule ? For(*rule) : nullptr;
  return bot ? bot->ChooseBeforeLevel(game) : std::nullopt;
}

// Each maker gets the same seed. A name that no family knows gives null, so a RuleBots made here
// holds at least one bot.
std::unique_ptr<IBot> MakeBot(const std::string& name, int seed) {
  std::vector<std::unique_ptr<IBot>> bots;
  for (BotMaker make : BotMakers())
    if (auto bot = make(name, seed)) bots.push_back(std::move(bot));
  if (bots.empty()) return nullptr;
  return std::make_unique<RuleBots>(name, std::move(bots));
}

}  // namespace chipfall
