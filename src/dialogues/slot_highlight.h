// The outline a dialogue draws over some slots of the board, with its own show and hide.
#pragma once

#include <vector>

#include "framework/grid.h"
#include "framework/live_content.h"
#include "presentation/content_animator.h"

namespace chipfall {

/// Outlines slots; the front end darkens nothing here, it only draws the outline.
class SlotHighlight : public ILiveContent {
  CHIPFALL_LIVE_CLASS(SlotHighlight)
 public:
  ContentAnimator animator;
  /// The outlined slots; none while hidden.
  std::vector<int2> slots;
  /// Hides itself once the player has made a move.
  bool autohide = false;
  bool hidden = true;

  void Configure(Config& config) override;
  /// Outlines the slots, plays "Show" and waits; then starts the auto-hide when asked.
  Routine Show(std::vector<int2> slots);
  /// Plays "Hide" unless hidden, clears the outline, and removes itself when asked.
  Routine Hide(bool remove);

 private:
  Routine AutoHide(int shownAt);
  /// Counts shows, so an auto-hide left from an earlier show gives up.
  int shows_ = 0;
};

}  // namespace chipfall
