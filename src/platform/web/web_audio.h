// IAudio on the browser's Web Audio: the synthesised effects and music, started on the first touch.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/sound_synth.h"

namespace chipfall::web {

/// Plays the recipes of a sound file through an AudioContext. Browsers only let a page make
/// sound after the player touched it: the context starts on the first touch, click or key, and
/// requests before that change the state (the music asked for starts then) but sound nothing.
/// Each sound is synthesised the first time it plays, so loading costs nothing.
class WebAudio : public IAudio {
 public:
  static constexpr int kSampleRate = 22050;

  explicit WebAudio(const std::string& soundsPath);

  void PlayEffect(std::string_view name) override;
  void PlayMusic(std::string_view track) override;
  void SetMusicVolume(float volume) override;
  void SetEffectsVolume(float volume) override;
  void SetMuted(bool music, bool effects) override;
  bool HasSound(std::string_view name) const override;
  std::string CurrentMusic() const override { return currentMusic_; }

  /// Once per frame: the music asked for before the first touch starts after it.
  void Update();

 private:
  struct Effect {
    SoundRecipe recipe;
    std::vector<int> buffers;  ///< the browser's buffer per variant, 0 until synthesised
  };
  void UpdateGains();
  /// Starts currentMusic_ when the context runs (its loop is synthesised then, not at loading).
  void StartMusic();

  std::map<std::string, Effect, std::less<>> effects_;
  std::map<std::string, MusicRecipe, std::less<>> music_;
  std::map<std::string, int, std::less<>> musicBuffers_;
  std::string currentMusic_;
  bool musicPending_ = false;
  uint32_t random_ = 1;
  float musicVolume_ = 1.0f;
  float effectsVolume_ = 1.0f;
  bool musicMuted_ = false;
  bool effectsMuted_ = false;
};

}  // namespace chipfall::web
