// IAudio on an SDL audio device: synthesised effects on a voice pool, cross-faded music loops.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/sound_library.h"

namespace chipfall::sdl {

struct SdlAudioOptions {
  int sampleRate = 44100;         ///< Hz; sounds are synthesised at this rate
  bool openDevice = true;         ///< false: mix only through Mix() (tests, tools)
  float crossFadeSeconds = 1.0f;  ///< music change fade time
  uint32_t seed = 1;              ///< picks the variants
};

/// Plays the recipes of a sound file. Every sound is synthesised when it is made. Without an
/// audio device it runs silent after one warning; requests are still accepted.
class SdlAudio : public IAudio {
 public:
  static constexpr int kVoices = 16;

  explicit SdlAudio(const std::string& soundsPath, SdlAudioOptions options = {});
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  void PlayEffect(std::string_view name) override;
  void PlayMusic(std::string_view track) override;
  void SetMusicVolume(float volume) override;
  void SetEffectsVolume(float volume) override;
  void SetMuted(bool music, bool effects) override;
  bool HasSound(std::string_view name) const override;
  std::string CurrentMusic() const override;

  bool deviceOpen() const { return device_ != 0; }
  int sampleRate() const { return options_.sampleRate; }
  /// Mixes the next `frames` stereo frames (interleaved float) of everything playing. The
  /// device calls it from its own thread; call it yourself only when no device is open.
  void Mix(float* stereo, int frames);
  /// Effects voices sounding right now.
  int activeVoices() const;
  bool HasMusic(std::string_view track) const;

 private:
  struct Voice {
    const std::vector<float>* samples = nullptr;
    size_t position = 0;
    uint64_t startedAt = 0;  ///< order of starting, for stealing the oldest
  };
  struct Deck {
    const std::vector<float>* loop = nullptr;
    std::string track;
    size_t position = 0;
    float gain = 0.0f;
    float target = 0.0f;
  };

  static void Callback(void* self, uint8_t* stream, int bytes);

  SdlAudioOptions options_;
  std::map<std::string, std::vector<std::vector<float>>, std::less<>> effects_;
  std::map<std::string, std::vector<float>, std::less<>> music_;

  mutable std::mutex mutex_;  ///< guards everything below against the device thread
  Voice voices_[kVoices];
  Deck decks_[2];
  uint64_t started_ = 0;
  uint32_t random_;
  std::string currentMusic_;
  float musicVolume_ = 1.0f;
  float effectsVolume_ = 1.0f;
  bool musicMuted_ = false;
  bool effectsMuted_ = false;

  uint32_t device_ = 0;
  bool audioStarted_ = false;
};

}  // namespace chipfall::sdl
