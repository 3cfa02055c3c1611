// The speech bubble of a dialogue.
#include "dialogues/speech_bubble.h"

#include "dialogues/dialogue_character.h"
#include "framework/config.h"
#include "platform/class_reset.h"
#include "platform/game_time.h"

namespace chipfall {

// Keeps one live bubble per thread and drives it from Say, which arms it, through a tap to Hide.
// Say does not make the bubble visible; Show does, and Waiting() needs both. The reset clears the
// static pointer so that a new world does not start with the old one's bubble.
struct SpeechBubbleReset {
  static void Reset() { SpeechBubble::live_ = nullptr; }
};

namespace {
const ClassReset::Registrar kReset{"SpeechBubble.live", ResetWhen::NewWorld, reset_order::kFacts,
                                   SpeechBubbleReset::Reset};
}  // namespace

void SpeechBubble::Configure(Config& c) {
  animator.Configure(c);
  c.Value("readDelay", readDelay);
}

void SpeechBubble::Initialize() {
  enabled = false;
  live_ = this;
}

void SpeechBubble::OnKill() {
  // An older bubble killed after a newer one was initialized must leave the newer pointer in
  // place.
  if (live_ == this) live_ = nullptr;
}

void SpeechBubble::Say(const std::string& text, DialogueCharacter* character) {
  label = text;
  clicked = false;
  clickable = true;
  saidAt = GameTime::time();
  speaker = Ref<DialogueCharacter>(character);
  // The pose is read once here, so a later SetPose does not change the pointer until the next Say.
  pointerShown = character && character->HasPose();
  pointerFlipped = pointerShown && character->corner == 1;
}

void SpeechBubble::Click() {
  if (!clickable) return;
  clicked = true;
  clickable = false;
}

Routine SpeechBubble::Show() {
  hidden = false;
  enabled = true;
  co_yield animator.PlayAndWait("Show");
}

Routine SpeechBubble::Hide() {
  co_yield animator.PlayAndWait("Hide");
  hidden = true;
  enabled = false;
}

SpeechBubble* SpeechBubble::Waiting() {
  SpeechBubble* b = live_;
  return b && !b->killed() && !b->hidden && b->clickable ? b : nullptr;
}

void SpeechBubble::TapWhenRead() {
  SpeechBubble* b = Waiting();
  // With a readDelay of 1, a line said at 12.0 is tapped from 13.0 on, provided no animation is
  // playing.
  if (b && !b->animator.IsPlaying() && GameTime::time() - b->saidAt >= b->readDelay) b->Click();
}

}  // namespace chipfall
