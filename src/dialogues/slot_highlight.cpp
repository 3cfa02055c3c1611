// The slot outline of a dialogue.
#include "dialogues/slot_highlight.h"

#include "board/session_info.h"
#include "framework/config.h"

namespace chipfall {

// Shows and hides an outline over slots, optionally until the next move. Show and Hide both
// advance shows_, which outdates any auto-hide still polling.
void SlotHighlight::Configure(Config& c) {
  animator.Configure(c);
}

Routine SlotHighlight::Show(std::vector<int2> which) {
  int show = ++shows_;
  slots = std::move(which);
  hidden = false;
  co_yield animator.PlayAndWait("Show");
  // A Hide or newer Show during the animation changes shows_, so no auto-hide starts for this one.
  if (autohide && show == shows_) StartRoutine(AutoHide(show));
}

Routine SlotHighlight::Hide(bool remove) {
  ++shows_;
  if (!hidden) {
    co_yield animator.PlayAndWait("Hide");
    hidden = true;
  }
  slots.clear();
  if (remove) Kill();
}

Routine SlotHighlight::AutoHide(int show) {
  auto session = SessionInfo::current;
  if (!session) co_return;
  const int moves = session->GetMovesCount();
  while (session->GetMovesCount() == moves) co_yield Wait::Frame;
  // Passing false keeps the object alive for another Show.
  if (show == shows_) co_yield Hide(false);
}

}  // namespace chipfall
