// Fuzz target: the JSON reader must never crash, and what it reads must write and read back
// to the same tree.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "framework/json.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using chipfall::JSONUtility;
  using chipfall::JsonValue;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  JsonValue value;
  try {
    value = JSONUtility::Deserialize(text);
  } catch (const chipfall::JsonError&) {
    return 0;
  }
  std::string written = JSONUtility::Serialize(value);
  // Written text is strict enough to read back; doubles may come back as integers (1E+20) or
  // as none (NaN never appears: the reader cannot produce it), so compare the second writing.
  JsonValue again = JSONUtility::Deserialize(written);
  std::string rewritten = JSONUtility::Serialize(again);
  if (JSONUtility::Serialize(JSONUtility::Deserialize(rewritten)) != rewritten) std::abort();
  return 0;
}
