// Fuzzes the sound recipe files: any text gives recipes or located problems, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_game.h"
#include "platform/sound_library.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace chipfall;
  fuzz::QuietLogs();
  SoundLibrary library;
  std::vector<std::string> errors;
  (void)ParseSoundLibrary(fuzz::Text(data, size), "sounds.xml", library, errors);
  return 0;
}
