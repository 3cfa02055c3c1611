// Named sounds of an object: which sound each cue plays.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace chipfall {

class Config;

/// Maps the cue names an object plays ("Destroying", "Landing") to sound names.
class ContentSound {
 public:
  struct Entry {
    /// Cue name the logic plays.
    std::string name;
    /// Sound played for it (the cue name itself when not given).
    std::string clip;
  };

  std::vector<Entry> sounds;
  /// Plays only while a level session runs (see `sessionActive`).
  bool onlyDuringSession = false;

  /// Tells whether a level session runs; set by the board layer (unset: none runs).
  static thread_local std::function<bool()> sessionActive;

  /// Reads `<sound name=".." clip=".."/>` children and `onlyDuringSession`.
  void Configure(Config& config);
  /// The sound mapped to a cue, or none.
  const std::string* SoundFor(std::string_view name) const;
  /// Plays the sound mapped to `name` through the sound manager; unknown names play nothing.
  void Play(std::string_view name) const;
};

}  // namespace chipfall
