// Player input routing.
#include "board/control_assistant.h"

#include <cmath>

#include "board/level_rule.h"
#include "board/project.h"
#include "board/session_info.h"
#include "board/slot.h"
#include "framework/wait_with_delay.h"
#include "platform/game_time.h"

namespace chipfall {

// Turns the pointer state into input for the rule: SetPointer stores the state, and ControlRoutine
// reads it each frame through isBegan, isPress and getPoint, then acts by mode. These three
// default to the stored pointer and can be replaced.
ControlAssistant::ControlAssistant() {
  isBegan = [this] { return pointer.began; };
  isPress = [this] { return pointer.pressed; };
  getPoint = [this] { return pointer.boardPoint; };
}

bool ControlAssistant::IsControl() const {
  auto& s = SessionInfo::current;
  return GameTime::timeScale() != 0 && s && s->isPlaying;
}

// Floor, not a plain cast, keeps points left of or below the board off slot 0: with 0.7 spacing, x
// = -0.3 gives -1, while a cast gives 0.
Slot* ControlAssistant::SlotAt(float2 p) {
  float off = Project::main ? Project::main->slot_offset : 0.7f;
  int x = static_cast<int>(std::floor(p.x / off));
  int y = static_cast<int>(std::floor(p.y / off));
  return Slot::HasSlot(x, y);
}

Slot* ControlAssistant::GetSlotFromTouch() const {
  if (isMobilePlatform && !isPress()) return nullptr;
  return SlotAt(getPoint());
}

void ControlAssistant::ClickControl() {
  if (!isBegan() || IsOverUI()) return;
  if (Slot* s = SlotAt(getPoint())) {
    if (onClick) onClick(s);
  }
}

Routine ControlAssistant::ControlRoutine(LevelRule* rule) {
  for (;;) {
    if (!SessionInfo::current) co_return;
    co_yield WaitHeldFor([this] { return IsControl(); }, 0.2f, controlWake_);
    while (IsControl()) {
      switch (currentMode) {
        case ControlMode::Click:
          ClickControl();
          break;
        case ControlMode::Regular: {
          bool press = isPress();
          // On release the rule still gets one call with press false; its point is then a
          // placeholder (0, 0), not a position.
          rule->Control(isBegan(), press, IsOverUI(), press ? getPoint() : float2{0, 0});
          break;
        }
        case ControlMode::Autopilot:
          break;
      }
      // An idle pointer tells the rule nothing new (the frame it was let go has just been
      // fed): asleep until it is pressed or play stops.
      if (PointerIdle()) {
        // IsControl is in the condition so that stopping play also ends this sleep and returns to
        // the outer wait.
        Wait::Until pressed{[this] { return !PointerIdle() || !IsControl(); }, &pointerWake_};
        co_yield std::move(pressed);
      } else {
        co_yield Wait::Frame;
      }
    }
  }
}

}  // namespace chipfall
