// The default completion bonus: leftover moves become bombs, then every bomb goes off.
#include "goals/bombs_bonus.h"

#include <algorithm>

#include "board/complete_bonus.h"
#include "board/field_assistant.h"
#include "board/piece_capabilities.h"
#include "board/session_info.h"
#include "board/slot.h"
#include "board/slot_content.h"
#include "framework/cached_cast.h"
#include "framework/config.h"
#include "platform/log.h"
#include "platform/platform_random.h"

namespace chipfall {
namespace {

bool IsActiveBomb(ISlotContent* p) {
  return p->bomb() && p->isActiveContent();
}

}  // namespace

void BombsBonus::Configure(Config& c) {
  CompleteBonus::Configure(c);
  c.Value("bombsCount", bombsCount);
  c.List("bombTypes", bombTypes, [](Config& e, TemplateRef& t) { e.Value("template", t); });
}

bool BombsBonus::IsComplete() {
  if (bombTypes.empty()) return true;
  if (SessionInfo::current && !SessionInfo::current->OutOfLimit()) return false;
  return !ILiveContent::Contains<ISlotContent>(IsActiveBomb);
}

Routine BombsBonus::Logic() {
  if (!SessionInfo::current || bombTypes.empty()) co_return;
  SessionInfo& session = *SessionInfo::current;
  int n = std::min(session.GetMovesCount(), bombsCount);

  candidates_.clear();
  for (Slot* slot : Slot::allActive()) {
    if (slot->block || !slot->chip()) continue;
    if (!CachedCast<IDefaultSlotContent>(slot->chip())) continue;
    candidates_.push_back(slot);
  }
  while (static_cast<int>(candidates_.size()) > std::max(0, n))
    candidates_.erase(candidates_.begin() +
                      PlatformRandom::Range(0, static_cast<int>(candidates_.size())));
  for (size_t i = candidates_.size(); i > 1; --i)
    std::swap(candidates_[i - 1], candidates_[PlatformRandom::Range(0, static_cast<int>(i))]);

  // Moves left but nowhere to put a bomb: spend them, or the bonus would never end.
  if (candidates_.empty() && n > 0)
    while (session.BurnMove()) {
    }

  std::vector<Slot*> order = candidates_;
  for (Slot* slot : order) {
    session.BurnMove();
    const TemplateRef& bomb =
        bombTypes[PlatformRandom::Range(0, static_cast<int>(bombTypes.size()))];
    candidates_.erase(std::find(candidates_.begin(), candidates_.end(), slot));
    if (!bomb)
      Log::Error("Bombs bonus \"" + name + "\": no bomb template \"" + bomb.name + "\"");
    else if (FieldAssistant::main)
      FieldAssistant::main->Add(bomb.get(), slot, ItemColor::Unknown);
    co_yield Wait::Seconds{0.05};
  }
  while (!candidates_.empty()) co_yield Wait::Frame;

  if (session.rule) session.rule->matchDate++;
  co_yield Wait::Seconds{0.1};
  co_yield Detonate();
}

Routine BombsBonus::Detonate() {
  while (true) {
    auto bombs = ILiveContent::GetAll<ISlotContent>(IsActiveBomb);
    if (bombs.empty()) {
      co_yield Wait::Seconds{0.2};
      co_return;
    }
    std::vector<ISlotContent*> ready;
    for (ISlotContent* b : bombs)
      if (!b->destroying()) ready.push_back(b);
    if (!ready.empty())
      ready[PlatformRandom::Range(0, static_cast<int>(ready.size()))]->bomb()->Explode();
    co_yield Wait::Seconds{0.2};
  }
}

}  // namespace chipfall
