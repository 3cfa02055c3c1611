// Named feedback bonuses: points for remarkable moves, with a caption and a sound.
#pragma once

#include <string>
#include <string_view>

#include "board/level_rule.h"
#include "framework/singleton.h"
#include "platform/routine.h"
#include "presentation/content_animator.h"

namespace chipfall {

class Config;

/// The shared feedback display. Play() awards the named bonus of the current rule; the display
/// shows the caption while its animation plays (a bonus awarded meanwhile only adds points).
class Feedback : public SingletonAssistant<Feedback> {
 public:
  /// The caption with its points underneath.
  static constexpr const char* captionFormat = "{0}\n<size=60%>+{1}</size>";

  /// What the display shows now.
  std::string text;
  ContentAnimator animator;
  /// The clip played when a caption appears.
  std::string animation = "Show";

  /// Reads the animator's clips and `animation`.
  void Configure(Config& config);

  /// Awards the first feedback bonus of the current session's rule called `name` (exact
  /// comparison); an unknown name awards nothing. Without a display only the points count.
  static void Play(std::string_view name);
  /// `captionFormat` filled with the bonus's text and points.
  static std::string Caption(const ScoreBonus& bonus);

 private:
  Routine FeedbackRoutine(ScoreBonus bonus);
};

}  // namespace chipfall
