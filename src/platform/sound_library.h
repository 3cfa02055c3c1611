// The sound and music recipes of the game, read from content/sounds.xml.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/sound_synth.h"

namespace chipfall {

/// Every recipe of one recipe file.
struct SoundLibrary {
  std::vector<SoundRecipe> sounds;
  std::vector<MusicRecipe> music;

  const SoundRecipe* FindSound(std::string_view name) const;
  const MusicRecipe* FindMusic(std::string_view name) const;
};

/// Reads recipes from XML text. Faults are described in `errors` ("file:line: what") and the
/// faulty element or value is skipped or defaulted; returns false only when the document itself
/// cannot be read.
bool ParseSoundLibrary(std::string_view xml, std::string_view fileName, SoundLibrary& library,
                       std::vector<std::string>& errors);
/// Reads recipes from a file; a missing file is an error.
bool LoadSoundLibrary(const std::string& path, SoundLibrary& library,
                      std::vector<std::string>& errors);

}  // namespace chipfall
