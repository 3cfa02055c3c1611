// The sound manager: one-shot effects with a mixing window, music, and the player's switches.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/singleton.h"
#include "platform/audio.h"

namespace chipfall {

class Config;

/// Plays effects and music through an audio back-end. Effects and music can be switched off by
/// the player; the switches live in the settings store under "SFX" and "Music" (1 on, 0 off).
class AudioAssistant : public SingletonAssistant<AudioAssistant> {
 public:
  /// Starts with a silent back-end of its own and applies the stored switches.
  AudioAssistant();
  ~AudioAssistant() override;

  /// Sound names played in the current mixing window (each plays at most once per window).
  static thread_local std::vector<std::string> mixBuffer;
  /// Length of a mixing window, seconds of unscaled time.
  static constexpr double mixBufferClearDelay = 0.02;

  /// Music channel volume at the player's full music setting.
  float music_volume_max = 0.4f;

  /// Reads `music_volume_max`.
  void Configure(Config& config);

  /// Uses `backend` (not owned; null goes back to the silent one) and applies the switches.
  void SetBackend(IAudio* backend);
  IAudio& backend() const { return *backend_; }

  /// Plays one variant of the named sound on the effects channel, unless the sound is unknown
  /// or already played in this mixing window. Without a manager nothing plays.
  static void Shot(std::string_view name);
  /// Cross-fades the music to `track` ("None" or "" fades it out). Without a manager: nothing.
  static void PlayMusic(std::string_view track);

  bool musicEnabled() const { return music_; }
  bool sfxEnabled() const { return sfx_; }
  /// Switches the music on or off and stores the choice.
  void SetMusicEnabled(bool on);
  /// Switches the effects on or off and stores the choice.
  void SetSFXEnabled(bool on);
  /// Reads the stored switches again and applies them to the back-end.
  void ApplySettings();

 private:
  /// Empties the buffer when its window has run out (or the clock started again).
  static void ClearMixBufferIfDue();
  void ApplyToBackend();

  std::unique_ptr<NullAudio> ownAudio_;
  IAudio* backend_;
  bool music_ = true;
  bool sfx_ = true;
  /// Unscaled time at which the current mixing window opened.
  static thread_local double mixBufferOpened_;
};

}  // namespace chipfall
