// The headless audio stand-in.
#include "platform/audio.h"

#include <algorithm>

namespace chipfall {

// Records requests instead of playing them: effect and music names are appended to lists in call
// order, while volumes, mute flags and the current track keep just the latest state.
bool IsNoMusic(std::string_view track) {
  return track.empty() || track == "None";
}

NullAudio::NullAudio(std::vector<std::string> knownSounds)
    : known_(std::in_place, knownSounds.begin(), knownSounds.end()) {}

void NullAudio::PlayEffect(std::string_view name) {
  effects_.emplace_back(name);
}

void NullAudio::PlayMusic(std::string_view track) {
  musicRequests_.emplace_back(track);
  currentMusic_ = IsNoMusic(track) ? std::string() : std::string(track);
}

void NullAudio::SetMusicVolume(float volume) {
  musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
}

void NullAudio::SetEffectsVolume(float volume) {
  effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
}

void NullAudio::SetMuted(bool music, bool effects) {
  musicMuted_ = music;
  effectsMuted_ = effects;
}

bool NullAudio::HasSound(std::string_view name) const {
  // Without a list, every name is known; an empty list makes every name unknown.
  return !known_ || known_->find(name) != known_->end();
}

// Empties just the request lists; current track, volumes and mute flags stay.
void NullAudio::Clear() {
  effects_.clear();
  musicRequests_.clear();
}

}  // namespace chipfall
