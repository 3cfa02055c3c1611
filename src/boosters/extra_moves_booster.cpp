// Extra moves: adds moves to the level, one flight per move.
#include "boosters/extra_moves_booster.h"

#include <memory>

#include "board/effect.h"
#include "board/field_assistant.h"
#include "board/session_info.h"
#include "framework/config.h"
#include "framework/object_tag.h"

namespace chipfall {

// Adds the configured number of moves one by one, each carried by a flight to the moves counter
// when that is possible. The sequence launches the flights at intervals, and a shared count of
// undelivered moves keeps it running until the last one arrives.
void ExtraMovesBooster::Configure(Config& c) {
  ISingleUseBooster::Configure(c);
  c.Value("movesCount", movesCount);
  c.Value("effect", effect);
}

Routine ExtraMovesBooster::Logic() {
  int left = movesCount;
  SceneObject* emitter = ObjectTag::GetFirst("BottomDeep");
  SceneObject* target = ObjectTag::GetFirst("MovesCounter");
  co_yield Wait::Seconds{0.1};
  // Shared with the flights' arrival actions, which may outlive this sequence.
  auto pending = std::make_shared<int>(movesCount);
  sound.Play("ExtraMoves");
  while (left >= 1) {
    --left;
    StrikeEffect* flight = nullptr;
    // With no effect, emitter or counter, the move is added at once below.
    if (effect.get() && emitter && target) flight = Content::Emit<StrikeEffect>(effect.get());
    if (flight) {
      if (FieldAssistant::main && FieldAssistant::main->sceneFolder)
        flight->SetParent(FieldAssistant::main->sceneFolder);
      flight->gravityLocker = false;
      flight->SetWorldPosition(emitter->worldPosition());
      flight->SetTarget(target);
      // The move counts on arrival. The count drops even when no session is left, or the final
      // wait would never end.
      flight->onReach.push_back([pending] {
        if (SessionInfo::current) SessionInfo::current->AddMove();
        --*pending;
      });
      flight->Play();
    } else {
      if (SessionInfo::current) SessionInfo::current->AddMove();
      --*pending;
    }
    co_yield Wait::Seconds{0.2};
  }
  while (*pending >= 1) co_yield Wait::Frame;
}

}  // namespace chipfall
