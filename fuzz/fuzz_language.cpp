// Fuzzes the language files: any text gives its phrases or one located problem.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <unordered_map>

#include "fuzz_game.h"
#include "presentation/localization_assistant.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace chipfall;
  fuzz::QuietLogs();
  std::unordered_map<std::string, std::string> phrases;
  std::string error;
  bool ok = LocalizationAssistant::ParsePhrases(fuzz::Text(data, size), "fuzz.xml", phrases, error);
  if (ok != error.empty()) std::abort();
  if (!ok && !phrases.empty()) std::abort();
  return 0;
}
