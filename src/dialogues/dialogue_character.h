// A character of a dialogue: stands in a corner of the overlay, with named poses.
#pragma once

#include <string>
#include <vector>

#include "framework/live_content.h"
#include "platform/vec.h"
#include "presentation/content_animator.h"

namespace chipfall {

class DialogueCharacter : public ILiveContent {
  CHIPFALL_LIVE_CLASS(DialogueCharacter)
 public:
  ContentAnimator animator;
  /// The poses the character knows, by name (a comma list in its template).
  std::vector<std::string> poses;
  /// The pose shown; "" when none is (an unknown name shows none).
  std::string pose;
  /// Corner it stands in: 0 left, 1 right.
  int corner = 0;
  /// Where a speech bubble's pointer attaches, as a fraction of the character's box from its
  /// bottom-left corner (for the left corner; the right one is mirrored).
  float2 connection{0.75f, 0.9f};

  void Configure(Config& config) override;
  /// Shows the named pose and hides the others.
  void SetPose(const std::string& name);
  /// The current pose exists.
  bool HasPose() const { return !pose.empty(); }
  bool IsAnimating() const { return animator.IsPlaying(); }
  /// Becomes visible and plays "Show".
  Routine Show();
  /// Plays "Hide", then becomes invisible.
  Routine Hide();
};

}  // namespace chipfall
