// Fuzzes the content template files: any document loads into a registry (or is reported) and
// the reference check runs over what loaded.
#include <cstddef>
#include <cstdint>

#include "app/register_classes.h"
#include "framework/content.h"
#include "fuzz_game.h"
#include "platform/xml.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace chipfall;
  fuzz::QuietLogs();
  RegisterAllClasses();
  XmlDocument doc;
  try {
    doc = LoadXmlText(fuzz::Text(data, size), "fuzz.xml");
  } catch (const XmlError&) {
    return 0;
  }
  Content registry;
  (void)registry.LoadDocument(doc);
  (void)registry.CheckReferences();
  return 0;
}
