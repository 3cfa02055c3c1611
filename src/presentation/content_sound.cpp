// Cue-to-sound lookup and the session gate.
#include "presentation/content_sound.h"

#include "framework/config.h"
#include "presentation/audio_assistant.h"

namespace chipfall {

// Cue names are looked up in the object's list and the sound found goes to AudioAssistant::Shot,
// which may still drop it as a repeat.
thread_local std::function<bool()> ContentSound::sessionActive;

void ContentSound::Configure(Config& config) {
  config.Value("onlyDuringSession", onlyDuringSession);
  config.List("sound", sounds, [](Config& c, Entry& e) {
    c.Value("name", e.name);
    c.Value("clip", e.clip);
    if (e.name.empty()) c.Fail("a sound needs a name");
    if (e.clip.empty()) e.clip = e.name;
  });
}

const std::string* ContentSound::SoundFor(std::string_view name) const {
  // The first match wins, so a later entry with the same cue name is never reached.
  for (const Entry& e : sounds)
    if (e.name == name) return &e.clip;
  return nullptr;
}

void ContentSound::Play(std::string_view name) const {
  const std::string* clip = SoundFor(name);
  if (!clip) return;
  // The callback is tested before the call because calling an empty std::function throws.
  if (onlyDuringSession && !(sessionActive && sessionActive())) return;
  AudioAssistant::Shot(*clip);
}

}  // namespace chipfall
