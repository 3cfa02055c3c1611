// The speech bubble of a dialogue: a line of text that waits for a tap.
#pragma once

#include <string>

#include "framework/live_content.h"
#include "presentation/content_animator.h"

namespace chipfall {

class DialogueCharacter;

class SpeechBubble : public ILiveContent {
  CHIPFALL_LIVE_CLASS(SpeechBubble)
 public:
  ContentAnimator animator;
  /// The line shown.
  std::string label;
  bool clicked = false;
  /// The click catcher takes a tap (from Say until the first tap).
  bool clickable = false;
  bool hidden = true;
  /// The character the pointer leads to; none hides the pointer.
  Ref<DialogueCharacter> speaker;
  bool pointerShown = false;
  /// The pointer leads to the right-hand corner.
  bool pointerFlipped = false;
  /// Seconds a headless driver lets the line stand before it taps it.
  float readDelay = 1.0f;
  /// Game time of the last Say.
  double saidAt = 0;

  void Configure(Config& config) override;
  void Initialize() override;
  void OnKill() override;
  /// Sets the line and arms the click catcher; the pointer leads to the character's pose.
  void Say(const std::string& text, DialogueCharacter* character);
  /// A tap: sets the clicked flag and disarms the click catcher.
  void Click();
  Routine Show();
  Routine Hide();

  /// The bubble that is up and waits for a tap; none when there is none.
  static SpeechBubble* Waiting();
  /// Taps the waiting bubble once its line has stood for its read delay (headless drivers).
  static void TapWhenRead();

 private:
  static inline thread_local SpeechBubble* live_ = nullptr;
  friend struct SpeechBubbleReset;
};

}  // namespace chipfall
