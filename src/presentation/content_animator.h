// Named animation clips of an object: which clip plays and how far it has got.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/routine.h"

namespace chipfall {

class Config;

/// The named clips of a live object. One clip plays at a time; playing another replaces it.
/// Whether a clip still plays is worked out from the time it started, so nothing needs to tick
/// it: a wait on it ends in the frame its duration runs out, as on screen. Copies share the
/// clip list but not what is playing (each live object plays its own).
class ContentAnimator {
 public:
  struct Clip {
    std::string name;
    /// Seconds the clip runs.
    float duration = 0;
    /// A looping clip plays until it is completed or stopped.
    bool loop = false;
  };

  ContentAnimator() = default;
  ContentAnimator(const ContentAnimator& other);
  ContentAnimator& operator=(const ContentAnimator& other);
  ContentAnimator(ContentAnimator&&) noexcept = default;
  ContentAnimator& operator=(ContentAnimator&&) noexcept = default;
  ~ContentAnimator();

  /// Clips run on unscaled time (user interface: they animate while the game is paused).
  bool unscaledTime = false;

  /// Reads `<clip name=".." duration=".." loop="0|1"/>` children.
  void Configure(Config& config);
  /// Adds or replaces a clip (set-up in code).
  void AddClip(std::string name, float duration, bool loop = false);
  const Clip* GetClip(std::string_view name) const;
  const std::vector<Clip>& clips() const;

  /// Starts the clip from its beginning; a name without a clip changes nothing.
  void Play(std::string_view name);
  /// Plays the clip and gives a wait that lasts while it plays; ends at once for a missing clip.
  Routine PlayAndWait(std::string_view name);
  /// That clip is the one playing and has not ended; false for a missing clip.
  bool IsPlaying(std::string_view name) const;
  /// Any clip is playing.
  bool IsPlaying() const;
  /// Ends the clip now (it rests on its last frame) when it is the one playing.
  void Complete(std::string_view name);
  /// Ends whatever plays; nothing is shown as playing afterwards.
  void Stop();

  /// Name of the clip playing or last played to its end ("" after Stop or before any Play).
  std::string currentClip() const;
  /// How far the current clip has got, 0..1 (a loop wraps round; 1 once it has ended).
  float progress() const;

 private:
  struct Playback;
  std::shared_ptr<const std::vector<Clip>> clips_;
  std::shared_ptr<Playback> playing_;
};

}  // namespace chipfall
