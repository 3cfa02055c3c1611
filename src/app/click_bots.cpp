// The click rule's taps and bots.
#include "app/click_bots.h"

#include <algorithm>

#include "app/greedy_pick.h"
#include "app/headless_game.h"
#include "board/slot.h"
#include "board/slot_content.h"
#include "framework/cached_cast.h"
#include "rules/click_rule.h"

namespace chipfall {
namespace {

// Lists the taps open to a bot under the click rule and picks one. ClickMoves gathers the rule's
// groups first and then the single bombs, giving each a value on one common scale. Choose passes a
// non-empty list to Pick, which returns an index, and taps the slot of that move.
bool TappableBomb(const Slot* s) {
  ISlotContent* top = s->GetCurrentContent();
  return top && top->isChip() && top->bomb();
}

/// Distinct slots next to the group (not in it) that hold a block: a group tap cracks them.
int BlocksAround(const std::vector<Slot*>& group) {
  // One block may touch several slots of the group; remembering the slots seen makes it count
  // once.
  std::vector<const Slot*> seen;
  for (const Slot* s : group) {
    for (Side side : Utils::straightSides) {
      const Slot* n = (*s)[side];
      if (!n || !n->block || std::find(group.begin(), group.end(), n) != group.end()) continue;
      if (std::find(seen.begin(), seen.end(), n) == seen.end()) seen.push_back(n);
    }
  }
  return static_cast<int>(seen.size());
}

}  // namespace

std::vector<ClickMove> ClickMoves(const MatchClickRule& rule) {
  std::vector<ClickMove> out;
  for (const auto& group : rule.FindMoves()) {
    // One slot stands for the whole group. Bombs are passed over because they get moves of their
    // own below, and a group with no other interactive slot is left out.
    auto tap = std::find_if(group.begin(), group.end(),
                            [](Slot* s) { return !TappableBomb(s) && Slot::IsInteractive(s); });
    if (tap == group.end()) continue;
    ClickMove m;
    m.slot = (*tap)->position;
    m.size = static_cast<int>(group.size());
    m.bomb = rule.CombinationFor(group) != nullptr;
    // A group of 4 that makes a combination beside 2 blocks is worth 4 + 5 + 2 * 2 = 13, just
    // under a bomb mix at 14 and above a lone bomb at 8.
    m.value = m.size + (m.bomb ? 5 : 0) + 2 * BlocksAround(group);
    out.push_back(m);
  }
  for (Slot* s : Slot::allActive()) {
    if (!TappableBomb(s) || !Slot::IsInteractive(s)) continue;
    ClickMove m;
    m.slot = s->position;
    // A bomb counts as a mix when the rule finds one at its slot, which lifts its value from 8 to
    // 14.
    m.mix = rule.MixAt(s) != nullptr;
    m.bomb = true;
    m.value = m.mix ? 14 : 8;
    out.push_back(m);
  }
  return out;
}

bool ClickBot::Plays(const LevelRule& rule) const {
  return CachedCast<const MatchClickRule>(&rule) != nullptr;
}

std::optional<PlayerAction> ClickBot::Choose(HeadlessGame& game) {
  auto* rule = CachedCast<MatchClickRule>(game.rule());
  if (!rule) return std::nullopt;
  auto moves = ClickMoves(*rule);
  if (moves.empty()) return std::nullopt;
  return TapAction{moves[Pick(moves)].slot};
}

size_t RandomClickBot::Pick(const std::vector<ClickMove>& moves) {
  // The list must not be empty, or the upper bound would be -1; Choose returns before calling Pick
  // in that case.
  return static_cast<size_t>(random_.Range(0, static_cast<int>(moves.size()) - 1));
}

size_t GreedyClickBot::Pick(const std::vector<ClickMove>& moves) {
  return GreedyPick(
      moves, [](const ClickMove& m) { return m.value; }, random_);
}

std::unique_ptr<IBot> MakeClickBot(const std::string& name, int seed) {
  if (name == "random") return std::make_unique<RandomClickBot>(seed);
  if (name == "greedy") return std::make_unique<GreedyClickBot>(seed);
  return nullptr;
}

}  // namespace chipfall
