// Fuzzes the scene configuration: every manager reads its settings from any document (as the
// check does, on throwaway managers) without crashing.
#include <cstddef>
#include <cstdint>

#include "app/check_hooks.h"
#include "fuzz_game.h"
#include "platform/xml.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace chipfall;
  fuzz::QuietLogs();
  static const CheckHooks hooks = DefaultCheckHooks();
  XmlDocument doc;
  try {
    doc = LoadXmlText(fuzz::Text(data, size), "scene.xml");
  } catch (const XmlError&) {
    return 0;
  }
  (void)hooks.checkSceneFile(doc);
  return 0;
}
