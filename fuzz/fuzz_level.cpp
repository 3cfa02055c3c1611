// Fuzzes the level reader: any input either reads or fails with a format error, and what reads
// writes back to a document that reads again. An extension whose template is unknown is written
// as an empty element, which the next read drops, so the text settles after the second write.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "framework/format_error.h"
#include "level/level_design.h"
#include "platform/xml.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace chipfall;
  std::string text(reinterpret_cast<const char*>(data), size);
  std::shared_ptr<LevelDesign> design;
  try {
    design = ReadLevelText(text, "fuzz.xml");
  } catch (const LevelFormatError&) {
    return 0;
  } catch (const XmlError&) {
    return 0;
  } catch (const FormatError&) {
    return 0;
  }
  std::string previous = WriteLevelText(*design);
  for (int round = 0; round < 2; ++round) {
    std::shared_ptr<LevelDesign> again;
    try {
      again = ReadLevelText(previous, "written.xml");
    } catch (const std::exception& e) {
      std::fprintf(stderr, "written level does not read back: %s\n%s\n", e.what(),
                   previous.c_str());
      std::abort();
    }
    std::string next = WriteLevelText(*again);
    if (round == 1 && next != previous) {
      std::fprintf(stderr, "writing is not stable:\n%s\n----\n%s\n", previous.c_str(),
                   next.c_str());
      std::abort();
    }
    previous = std::move(next);
  }
  return 0;
}
