// Sound effects and music as the game asks for them, and a headless stand-in that records.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace chipfall {

/// The game's two audio channels: one-shot effects and one looping music track.
class IAudio {
 public:
  virtual ~IAudio() = default;

  /// Plays one variant (chosen at random) of the named sound once; unknown names are silent.
  virtual void PlayEffect(std::string_view name) = 0;
  /// Cross-fades from the current track to `track` over about a second; "None" or "" fades the
  /// music out. Asking for the track already playing changes nothing.
  virtual void PlayMusic(std::string_view track) = 0;
  /// Channel volumes in 0..1 (values outside are clamped).
  virtual void SetMusicVolume(float volume) = 0;
  virtual void SetEffectsVolume(float volume) = 0;
  virtual void SetMuted(bool music, bool effects) = 0;
  virtual bool HasSound(std::string_view name) const = 0;
  /// Name of the track asked for last, "" when the music is stopped.
  virtual std::string CurrentMusic() const = 0;
};

/// True for the track names that mean "no music".
bool IsNoMusic(std::string_view track);

/// Headless audio: plays nothing and remembers every request, for tests and tools.
class NullAudio : public IAudio {
 public:
  /// With no list every name counts as a known sound.
  NullAudio() = default;
  explicit NullAudio(std::vector<std::string> knownSounds);

  void PlayEffect(std::string_view name) override;
  void PlayMusic(std::string_view track) override;
  void SetMusicVolume(float volume) override;
  void SetEffectsVolume(float volume) override;
  void SetMuted(bool music, bool effects) override;
  bool HasSound(std::string_view name) const override;
  std::string CurrentMusic() const override { return currentMusic_; }

  /// Effects asked for, in order (unknown names included).
  const std::vector<std::string>& effects() const { return effects_; }
  /// Every PlayMusic argument, in order.
  const std::vector<std::string>& musicRequests() const { return musicRequests_; }
  float musicVolume() const { return musicVolume_; }
  float effectsVolume() const { return effectsVolume_; }
  bool musicMuted() const { return musicMuted_; }
  bool effectsMuted() const { return effectsMuted_; }
  void Clear();

 private:
  std::optional<std::set<std::string, std::less<>>> known_;
  std::vector<std::string> effects_;
  std::vector<std::string> musicRequests_;
  std::string currentMusic_;
  float musicVolume_ = 1.0f;
  float effectsVolume_ = 1.0f;
  bool musicMuted_ = false;
  bool effectsMuted_ = false;
};

}  // namespace chipfall
