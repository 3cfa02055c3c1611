// A bot that plays like another one and spends a given inventory of boosters on the way.
#include "app/booster_bot.h"

#include <map>

#include "app/headless_game.h"
#include "board/booster.h"
#include "board/booster_assistant.h"
#include "board/level_goal.h"
#include "board/session_info.h"
#include "board/slot.h"
#include "framework/content.h"
#include "framework/utils.h"
#include "framework/xml_config.h"
#include "profile/current_user.h"

namespace chipfall {
namespace {

// Null when no template goes by the item, so callers test the result before using it.
const IBooster* BoosterOf(ItemID item) {
  const Template* t = BoosterAssistant::FindByItem(item);
  return t ? t->As<IBooster>() : nullptr;
}

// What a slot is worth to the open goals (as rockets aim).
int Assess(Slot* s) {
  // Stays 0 without a session or once every goal is complete; all slots then tie.
  int value = 0;
  if (auto& session = SessionInfo::current)
    for (ILevelGoal* g : session->GetGoals())
      if (g && !g->IsComplete()) value += g->GetAssess(s);
  return value;
}

// Boosters other than the glove and the firework keep the first allowed slot. The result is none
// when no slot is allowed.
std::optional<int2> TargetFor(const IBooster& b) {
  auto slots = BoosterAssistant::AllowedTargets(b);
  if (slots.empty()) return std::nullopt;
  Slot* best = slots.front();
  if (b.itemID == ItemID::glove) {
    int bestValue = Assess(best);
    // Only a strictly greater value replaces the best: worths 2, 5, 5 pick the second slot.
    for (Slot* s : slots)
      if (int v = Assess(s); v > bestValue) best = s, bestValue = v;
  } else if (b.itemID == ItemID::firework) {
    // Per colour: its worth to the goals, then its number of chips; the first colour met wins
    // ties.
    std::map<int, std::pair<int, int>> byColor;
    // The map is sorted by colour number, so the order in which colours were met is kept apart for
    // the tie rule.
    std::vector<int> order;
    for (Slot* s : slots) {
      int c = static_cast<int>(s->color());
      if (!byColor.count(c)) order.push_back(c);
      // A colour met for the first time starts at worth 0 and count 0.
      auto& [worth, count] = byColor[c];
      worth += Assess(s);
      ++count;
    }
    int pick = order.front();
    // Pairs compare worth first, then count: (3, 4) beats both (3, 2) and (2, 9).
    for (int c : order)
      if (byColor[c] > byColor[pick]) pick = c;
    // Any slot of the colour will do, so the first is taken. One is always found, as pick came
    // from these slots.
    for (Slot* s : slots)
      if (static_cast<int>(s->color()) == pick) {
        best = s;
        break;
      }
  }
  return best->position;
}

}  // namespace

std::optional<BoosterInventory> ParseBoosterInventory(const std::string& text, std::string* error) {
  BoosterInventory out;
  size_t start = 0;
  // With <=, an empty text and the empty entry after a trailing comma ("glove=2,") are still
  // checked as entries, not skipped.
  while (start <= text.size()) {
    size_t comma = text.find(',', start);
    std::string entry =
        text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    size_t eq = entry.find('=');
    // Without "=", the whole entry is the name, so a bare "glove" passes the name check and gets
    // the message about the count.
    std::string name = entry.substr(0, eq);
    auto id = ItemIDFromName(name);
    bool booster = false;
    for (const ActionBooster& k : kActionBoosters) booster = booster || name == k.name;
    if (!id || !booster) {
      if (error)
        *error = "\"" + name +
                 "\" is not a booster (extramoves, paint, pearl, surprise, "
                 "glove, firework, tornado)";
      return std::nullopt;
    }
    int count = 0;
    // The test for a missing "=" must come first: npos + 1 wraps to 0, and the whole entry would
    // be parsed as the count.
    if (eq == std::string::npos || !ParseIntText(entry.substr(eq + 1), count) || count < 0 ||
        count > 1000) {
      if (error) *error = "\"" + entry + "\": give a count from 0 to 1000 as NAME=N";
      return std::nullopt;
    }
    // Repeated names stay separate entries. For "glove=2,glove=1", FillInventory sets 2 and then
    // 1, never 3.
    out.emplace_back(*id, count);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return out;
}

BoosterBot::BoosterBot(std::unique_ptr<IBot> inner, BoosterInventory inventory)
    : inner_(std::move(inner)), inventory_(std::move(inventory)) {}

void BoosterBot::FillInventory(const BoosterInventory& inventory) {
  if (!CurrentUser::main) return;
  // Every booster is zeroed before the given counts are set; the other order would wipe them.
  for (ItemID id : allItemIDs)
    if (BoosterOf(id)) CurrentUser::main->SetItem(id, 0);
  for (auto& [id, count] : inventory) CurrentUser::main->SetItem(id, count);
}

// The counts held here are not read or lowered: CanChoose decides whether the booster can be taken
// now.
std::optional<PlayerAction> BoosterBot::ChooseBeforeLevel(HeadlessGame&) {
  for (auto& [id, count] : inventory_) {
    const IBooster* b = BoosterOf(id);
    if (!b || b->IsMultipleUse()) continue;
    if (BoosterAssistant::CanChoose(*b) == BoosterRefusal::None)
      return BoosterAction{std::string(ItemIDName(id)), std::nullopt};
  }
  return std::nullopt;
}

std::optional<PlayerAction> BoosterBot::Choose(HeadlessGame& game) {
  const int moves = game.movesLeft();
  // Set at the first choice and never reset, so each play needs a new bot for its own threshold.
  if (startMoves_ < 0) startMoves_ = moves;
  // With 20 moves at the start, 7 left is too many (21 > 20) and 6 is enough (18).
  if (moves * 3 <= startMoves_ && moves != lastBoosted_) {
    for (auto& [id, count] : inventory_) {
      const IBooster* b = BoosterOf(id);
      if (!b || !b->IsMultipleUse()) continue;
      if (BoosterAssistant::CanChoose(*b) != BoosterRefusal::None) continue;
      auto target = TargetFor(*b);
      if (!target) continue;
      // Recorded before the outcome is known. Even if the booster is refused, the next choice at
      // this move count goes to the inner bot instead of trying again.
      lastBoosted_ = moves;
      return BoosterAction{std::string(ItemIDName(id)), target};
    }
  }
  return inner_->Choose(game);
}

}  // namespace chipfall
