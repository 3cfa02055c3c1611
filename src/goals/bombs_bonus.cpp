// The default completion bonus: leftover moves become bombs, then every bomb goes off.
#include "goals/bombs_bonus.h"

#include <algorithm>

#include "board/complete_bonus.h"
#include "board/effect.h"
#include "board/field_assistant.h"
#include "board/level_goal.h"
#include "board/piece_capabilities.h"
#include "board/session_info.h"
#include "board/slot.h"
#include "board/slot_content.h"
#include "framework/cached_cast.h"
#include "framework/config.h"
#include "framework/object_tag.h"
#include "platform/log.h"
#include "platform/platform_random.h"

namespace chipfall {
namespace {

// Turns leftover moves into bombs on random plain chips, then explodes active bombs until none
// remain. Logic fills candidates_ with the slots still waiting; a landing flight or an immediate
// placement removes its slot, and the pass goes on to Detonate once the list is empty. IsComplete
// uses the bomb test below and the count of passes begun without moves to decide whether another
// pass is needed.
bool IsActiveBomb(ISlotContent* p) {
  return p->bomb() && p->isActiveContent();
}

}  // namespace

void BombsBonus::Configure(Config& c) {
  CompleteBonus::Configure(c);
  c.Value("bombsCount", bombsCount);
  c.Value("nodeEffect", nodeEffect);
  c.Value("roundsAfterMoves", roundsAfterMoves);
  c.List("bombTypes", bombTypes, [](Config& e, TemplateRef& t) { e.Value("template", t); });
}

bool BombsBonus::IsComplete() {
  if (bombTypes.empty()) return true;
  // Leftover moves come before the pass limit and the bomb search, so the bonus can't end while
  // some are unspent.
  if (SessionInfo::current && !SessionInfo::current->OutOfLimit()) return false;
  if (roundsWithoutMoves_ >= roundsAfterMoves) return true;
  return !ILiveContent::Contains<ISlotContent>(IsActiveBomb);
}

Routine BombsBonus::Logic() {
  if (!SessionInfo::current || bombTypes.empty()) co_return;
  SessionInfo& session = *SessionInfo::current;
  // Counted at the start of the pass, before any move is burned, so the pass that spends the last
  // move is not included.
  if (session.OutOfLimit()) ++roundsWithoutMoves_;
  int n = std::min(session.GetMovesCount(), bombsCount);

  candidates_.clear();
  for (Slot* slot : Slot::allActive()) {
    // Only unblocked slots holding a default chip qualify, so special pieces are not overwritten.
    if (slot->block || !slot->chip()) continue;
    if (!CachedCast<IDefaultSlotContent>(slot->chip())) continue;
    candidates_.push_back(slot);
  }
  // Thins the list at random to n slots: 20 moves with a bombsCount of 8 leave at most 8.
  while (static_cast<int>(candidates_.size()) > std::max(0, n))
    candidates_.erase(candidates_.begin() +
                      PlatformRandom::Range(0, static_cast<int>(candidates_.size())));
  // A Fisher-Yates shuffle, so bombs do not appear in board order. Range excludes its upper bound:
  // i = 3 swaps element 2 with one of 0 to 2.
  for (size_t i = candidates_.size(); i > 1; --i)
    std::swap(candidates_[i - 1], candidates_[PlatformRandom::Range(0, static_cast<int>(i))]);

  // Moves left but nowhere to put a bomb (or no bomb to make in a pass): spend them, or the
  // bonus would never end.
  if (candidates_.empty() && !session.OutOfLimit())
    while (session.BurnMove()) {
    }

  // The loop walks a copy, because candidates_ loses entries both in the loop and in landing
  // callbacks that run during its pauses.
  std::vector<Slot*> order = candidates_;
  for (Slot* slot : order) {
    // The move is spent at launch, even if the template turns out to be missing.
    session.BurnMove();
    const TemplateRef& bomb =
        bombTypes[PlatformRandom::Range(0, static_cast<int>(bombTypes.size()))];
    if (!bomb) {
      Log::Error("Bombs bonus \"" + name + "\": no bomb template \"" + bomb.name + "\"");
      candidates_.erase(std::find(candidates_.begin(), candidates_.end(), slot));
    } else if (auto* flight = Content::Emit<StrikeEffect>(nodeEffect.get())) {
      flight->SetWorldPosition(EmitterPosition());
      flight->SetItem(bomb.as<ISlotContent>(), slot->color());
      flight->Repaint(slot->color());
      flight->SetTarget(slot);
      Ref<Slot> at(slot);
      const Template* made = bomb.get();
      // Looks the slot up again on landing. A vanished slot gives null, matches no candidate and
      // gets no bomb; its stale entry stays until the wait below clears it.
      flight->onReach.push_back([this, at, made] {
        Slot* s = at.get();
        auto it = std::find(candidates_.begin(), candidates_.end(), s);
        if (it != candidates_.end()) candidates_.erase(it);
        if (s && FieldAssistant::main) FieldAssistant::main->Add(made, s, ItemColor::Unknown);
      });
      flights_.push_back(Ref<StrikeEffect>(flight));
      flight->Play();
    } else {
      candidates_.erase(std::find(candidates_.begin(), candidates_.end(), slot));
      if (FieldAssistant::main) FieldAssistant::main->Add(bomb.get(), slot, ItemColor::Unknown);
    }
    co_yield Wait::Seconds{0.05};
  }
  // Every flight lands (one lost with the board counts as landed).
  while (!candidates_.empty()) {
    bool flying = std::any_of(flights_.begin(), flights_.end(), [](const Ref<StrikeEffect>& f) {
      return f.alive() && !f->arrived();
    });
    // With no flight left in the air, no callback can remove the remaining entries, so they are
    // dropped to end the wait.
    if (!flying) candidates_.clear();
    co_yield Wait::Frame;
  }
  flights_.clear();

  if (session.rule) session.rule->matchDate++;
  co_yield Wait::Seconds{0.1};
  co_yield Detonate();
}

float3 BombsBonus::EmitterPosition() {
  if (SceneObject* counter = ObjectTag::GetFirst("MovesCounter")) return counter->worldPosition();
  // Without a moves counter on the scene (a headless game), the flights start where the
  // counter sits on screen: above the board's top-left corner.
  float3 top = ILevelGoal::CounterPosition();
  // Takes the height of the goal counter and the smallest x of the active slots.
  float left = top.x;
  for (Slot* s : Slot::allActive()) left = std::min(left, s->worldPosition().x);
  return float3{left, top.y, 0};
}

Routine BombsBonus::Detonate() {
  while (true) {
    // Searched afresh each round, because an explosion may remove bombs or set off the making of
    // new ones.
    auto bombs = ILiveContent::GetAll<ISlotContent>(IsActiveBomb);
    if (bombs.empty()) {
      co_yield Wait::Seconds{0.2};
      co_return;
    }
    std::vector<ISlotContent*> ready;
    for (ISlotContent* b : bombs)
      if (!b->destroying()) ready.push_back(b);
    // When all the bombs found are already being destroyed, nothing is triggered, but the loop
    // keeps waiting until they leave the board.
    if (!ready.empty())
      ready[PlatformRandom::Range(0, static_cast<int>(ready.size()))]->bomb()->Explode();
    co_yield Wait::Seconds{0.2};
  }
}

}  // namespace chipfall
