// The wait-for-the-next-move action.
#include "dialogues/action_wait_next_move.h"

#include "board/level_rule.h"
#include "board/session_info.h"

namespace chipfall {
namespace {

// Holds the script until the session's move count changes, then, unless skipMatching is set, until
// the rule's mode has gone through Gravity and back to Wait. A missing session or rule reads as
// NA.
PlayingMode ModeOf(const std::shared_ptr<SessionInfo>& s) {
  LevelRule* rule = s && s->rule ? s->rule.get() : nullptr;
  return rule ? rule->GetMode() : PlayingMode::NA;
}

}  // namespace

Routine ActionWaitNextMove::Logic() {
  auto session = SessionInfo::current;
  if (!session) co_return;
  const int moves = session->GetMovesCount();
  // Frame by frame: each test sees the state as the frame left it.
  waiting_ = true;
  while (session->GetMovesCount() == moves) co_yield Wait::Frame;
  // From here Dialogue::Presenting() is true again while the move plays out.
  waiting_ = false;
  // Gravity comes first, so a mode still at Wait just after the move cannot end the action early.
  if (!skipMatching) {
    while (ModeOf(session) != PlayingMode::Gravity) co_yield Wait::Frame;
    while (ModeOf(session) != PlayingMode::Wait) co_yield Wait::Frame;
  }
  co_yield Wait::Seconds{0.1};
}

void ActionWaitNextMove::Serialize(pugi::xml_node e) const {
  WriteBool(e, "skip", skipMatching);
}

void ActionWaitNextMove::Deserialize(const pugi::xml_node& e) {
  skipMatching = ReadBool(e, "skip");
}

}  // namespace chipfall
