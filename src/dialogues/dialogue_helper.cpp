// The pointing hand of a dialogue.
#include "dialogues/dialogue_helper.h"

#include <cmath>

#include "board/field_assistant.h"
#include "board/session_info.h"
#include "framework/config.h"
#include "platform/game_time.h"

namespace chipfall {

void DialogueHelper::Configure(Config& c) {
  c.Value("speed", speed);
}

void DialogueHelper::OnKill() {
  if (animation_) Scheduler::Stop(animation_);
  animation_ = 0;
}

void DialogueHelper::Show(std::vector<int2> which) {
  int show = ++shows_;
  slots = std::move(which);
  if (animation_) Scheduler::Stop(animation_);
  animation_ = StartRoutine(Animation());
  if (autohide) StartRoutine(AutoHide(show));
}

void DialogueHelper::Hide() {
  ++shows_;
  enabled = false;
  if (animation_) Scheduler::Stop(animation_);
  animation_ = 0;
  slots.clear();
}

Routine DialogueHelper::HideAndWait() {
  Hide();
  co_return;
}

Routine DialogueHelper::MoveTo(float3 target) {
  for (;;) {
    float3 d = target - localPosition;
    float dist = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    float step = speed * GameTime::deltaTime();
    if (dist <= step || dist == 0) {
      // The frame shows the hand on the slot before it goes on.
      localPosition = target;
      co_yield Wait::Frame;
      co_return;
    }
    localPosition = localPosition + d * (step / dist);
    co_yield Wait::Frame;
  }
}

Routine DialogueHelper::Animation() {
  enabled = false;
  co_yield Wait::Seconds{0.1};
  enabled = true;
  for (;;) {
    if (slots.empty()) {
      // Hidden from inside the animation: it ends here rather than stopping itself.
      ++shows_;
      enabled = false;
      animation_ = 0;
      co_return;
    }
    // The list may change while the hand moves: each pass works on the list it started with.
    const std::vector<int2> path = slots;
    localPosition = FieldAssistant::SlotCenter(path.front());
    co_yield Wait::Frame;
    for (size_t i = 1; i < path.size(); ++i) co_yield MoveTo(FieldAssistant::SlotCenter(path[i]));
    switch (loopingMode) {
      case LoopingMode::Loop:
        break;
      case LoopingMode::PingPong:
        if (path.size() >= 2) {
          for (size_t i = path.size() - 1; i-- > 0;)
            co_yield MoveTo(FieldAssistant::SlotCenter(path[i]));
        }
        break;
      case LoopingMode::Circle:
        co_yield MoveTo(FieldAssistant::SlotCenter(path.front()));
        break;
    }
  }
}

Routine DialogueHelper::AutoHide(int show) {
  auto session = SessionInfo::current;
  if (!session) co_return;
  const int moves = session->GetMovesCount();
  while (session->GetMovesCount() == moves) co_yield Wait::Frame;
  if (show == shows_) Hide();
}

}  // namespace chipfall
