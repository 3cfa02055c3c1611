// IAudio on an SDL audio device.
#include "platform/sdl/sdl_audio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/log.h"

namespace chipfall::sdl {
namespace {

// Synthesises effects and music loops up front, then mixes them into interleaved stereo floats on
// demand. The constructor fills both sound maps before it opens the device, and nothing changes
// them afterwards, so voices and decks can hold plain pointers into them. Play and volume calls
// alter voices, decks and settings under the mutex; Mix, run by the device callback or a direct
// caller, reads and advances them under the same mutex. Volumes are held to 0 to 1, and non-finite
// ones become 0.
float Volume(float v) {
  return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
}

}  // namespace

SdlAudio::SdlAudio(const std::string& soundsPath, SdlAudioOptions options)
    : options_(options), random_(options.seed == 0 ? 1u : options.seed) {
  if (options_.sampleRate < 8000 || options_.sampleRate > 192000) options_.sampleRate = 44100;
  // Mix divides by the fade time, so zero, negative and NaN values are replaced.
  if (!(options_.crossFadeSeconds > 0.0f)) options_.crossFadeSeconds = 0.01f;

  SoundLibrary library;
  std::vector<std::string> errors;
  LoadSoundLibrary(soundsPath, library, errors);
  for (const std::string& error : errors) Log::Warning(error);
  for (const SoundRecipe& sound : library.sounds) {
    std::vector<std::vector<float>>& variants = effects_[sound.name];
    uint32_t seed = SeedFromName(sound.name);
    for (const SoundVariant& variant : sound.variants) {
      // The seed moves on even when a variant comes out empty, so the later variants keep their
      // own seeds.
      std::vector<float> pcm = SynthesizeVariant(variant, options_.sampleRate, seed++);
      if (!pcm.empty()) variants.push_back(std::move(pcm));
    }
  }
  for (const MusicRecipe& track : library.music) {
    std::vector<float> pcm = SynthesizeMusic(track, options_.sampleRate);
    if (!pcm.empty()) music_[track.name] = std::move(pcm);
  }

  if (!options_.openDevice) return;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning(std::string("No audio (") + SDL_GetError() + "); the game plays silent");
    return;
  }
  audioStarted_ = true;
  SDL_AudioSpec want{};
  want.freq = options_.sampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = &SdlAudio::Callback;
  want.userdata = this;
  SDL_AudioSpec have{};
  // With no format changes allowed, SDL converts where the hardware differs, so Mix can count on
  // stereo floats at the chosen rate.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) {
    Log::Warning(std::string("Cannot open the audio device (") + SDL_GetError() +
                 "); the game plays silent");
    return;
  }
  // A device opens paused; callbacks begin here, once the sound maps are complete.
  SDL_PauseAudioDevice(device_, 0);
}

SdlAudio::~SdlAudio() {
  // Closing the device ends the callbacks, which use members of this object.
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  if (audioStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::Callback(void* self, uint8_t* stream, int bytes) {
  // A stereo float frame takes 8 bytes, so 8192 bytes make 1024 frames.
  static_cast<SdlAudio*>(self)->Mix(reinterpret_cast<float*>(stream),
                                    bytes / static_cast<int>(2 * sizeof(float)));
}

void SdlAudio::PlayEffect(std::string_view name) {
  auto it = effects_.find(name);
  if (it == effects_.end() || it->second.empty()) return;
  std::lock_guard lock(mutex_);
  random_ = random_ * 1664525u + 1013904223u;
  const auto& variants = it->second;
  // The low bits of this kind of generator repeat after short cycles, so the choice uses higher
  // ones.
  const std::vector<float>* chosen = &variants[(random_ >> 8) % variants.size()];
  // A free voice, else the one that has played longest.
  Voice* slot = &voices_[0];
  for (Voice& voice : voices_) {
    if (voice.samples == nullptr) {
      slot = &voice;
      break;
    }
    // startedAt grows with each effect, so the smallest marks the oldest voice, which is cut off
    // if none is free.
    if (voice.startedAt < slot->startedAt) slot = &voice;
  }
  *slot = Voice{chosen, 0, ++started_};
}

void SdlAudio::PlayMusic(std::string_view track) {
  std::lock_guard lock(mutex_);
  if (IsNoMusic(track)) {
    currentMusic_.clear();
    // The decks are not stopped here; Mix fades them to silence and then frees them.
    for (Deck& deck : decks_) deck.target = 0.0f;
    return;
  }
  if (track == currentMusic_) return;
  // Stored even when the track is unknown, so asking for it again returns early without a second
  // warning.
  currentMusic_ = std::string(track);
  auto it = music_.find(track);
  if (it == music_.end()) {
    Log::Warning("Unknown music track '" + currentMusic_ + "'");
    for (Deck& deck : decks_) deck.target = 0.0f;
    return;
  }
  // A deck still fading this track out takes it back up where it is; otherwise the quieter
  // deck starts it from the beginning.
  Deck* chosen = nullptr;
  for (Deck& deck : decks_) {
    if (deck.loop == &it->second) chosen = &deck;
  }
  if (chosen == nullptr) {
    // Whatever the quieter deck still held is dropped; the new loop starts at gain 0 and rises in
    // Mix.
    chosen = decks_[0].gain <= decks_[1].gain ? &decks_[0] : &decks_[1];
    *chosen = Deck{&it->second, it->first, 0, 0.0f, 1.0f};
  }
  for (Deck& deck : decks_) deck.target = &deck == chosen ? 1.0f : 0.0f;
}

void SdlAudio::SetMusicVolume(float volume) {
  std::lock_guard lock(mutex_);
  musicVolume_ = Volume(volume);
}

void SdlAudio::SetEffectsVolume(float volume) {
  std::lock_guard lock(mutex_);
  effectsVolume_ = Volume(volume);
}

void SdlAudio::SetMuted(bool music, bool effects) {
  std::lock_guard lock(mutex_);
  musicMuted_ = music;
  effectsMuted_ = effects;
}

bool SdlAudio::HasSound(std::string_view name) const {
  auto it = effects_.find(name);
  return it != effects_.end() && !it->second.empty();
}

bool SdlAudio::HasMusic(std::string_view track) const {
  return music_.find(track) != music_.end();
}

std::string SdlAudio::CurrentMusic() const {
  std::lock_guard lock(mutex_);
  return currentMusic_;
}

int SdlAudio::activeVoices() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(std::count_if(std::begin(voices_), std::end(voices_),
                                        [](const Voice& v) { return v.samples; }));
}

void SdlAudio::Mix(float* stereo, int frames) {
  if (frames <= 0) return;
  std::fill(stereo, stereo + static_cast<size_t>(frames) * 2, 0.0f);
  std::lock_guard lock(mutex_);
  // Muting zeroes the gain but voices still advance, so an effect muted midway does not resume
  // late.
  const float effectsGain = effectsMuted_ ? 0.0f : effectsVolume_;
  for (Voice& voice : voices_) {
    if (voice.samples == nullptr) continue;
    const std::vector<float>& s = *voice.samples;
    // A sound of 1500 samples mixed 1024 frames at a time gives 1024, then 476, and its voice is
    // freed.
    const size_t n = std::min(static_cast<size_t>(frames), s.size() - voice.position);
    for (size_t i = 0; i < n; ++i) {
      const float v = s[voice.position + i] * effectsGain;
      stereo[2 * i] += v;
      stereo[2 * i + 1] += v;
    }
    voice.position += n;
    if (voice.position >= s.size()) voice.samples = nullptr;
  }
  const float musicGain = musicMuted_ ? 0.0f : musicVolume_;
  // Gain change per frame: 1 second at 44100 Hz gives 1/44100, so a full fade takes 44100 frames.
  const float fadeStep =
      1.0f / (options_.crossFadeSeconds * static_cast<float>(options_.sampleRate));
  for (Deck& deck : decks_) {
    if (deck.loop == nullptr) continue;
    const std::vector<float>& loop = *deck.loop;
    for (int i = 0; i < frames; ++i) {
      // The min and max land exactly on the target, so a fade-out reaches the 0 tested after the
      // loop.
      if (deck.gain < deck.target)
        deck.gain = std::min(deck.target, deck.gain + fadeStep);
      else if (deck.gain > deck.target)
        deck.gain = std::max(deck.target, deck.gain - fadeStep);
      const float v = loop[deck.position] * deck.gain * musicGain;
      stereo[2 * i] += v;
      stereo[2 * i + 1] += v;
      if (++deck.position >= loop.size()) deck.position = 0;
    }
    if (deck.gain <= 0.0f && deck.target <= 0.0f) deck = Deck{};
  }
  // Sixteen voices and two decks can add up beyond full scale.
  for (int i = 0; i < frames * 2; ++i) stereo[i] = std::clamp(stereo[i], -1.0f, 1.0f);
}

}  // namespace chipfall::sdl
