// Fuzzes the level reader: any input either reads or fails with a format error, and what reads
// writes back to a document that reads again. An extension whose template is unknown is written
// as an empty element, which the next read drops, so the text settles after the second write.
// A level that the game's check accepts is then built and played for a few frames.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "framework/format_error.h"
#include "fuzz_game.h"
#include "level/level_assistant.h"
#include "level/level_check.h"
#include "level/level_design.h"
#include "platform/xml.h"

namespace {

void CheckRoundTrip(const std::string& text) {
  using namespace chipfall;
  std::shared_ptr<LevelDesign> design;
  try {
    design = ReadLevelText(text, "fuzz.xml");
  } catch (const LevelFormatError&) {
    return;
  } catch (const XmlError&) {
    return;
  } catch (const FormatError&) {
    return;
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
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace chipfall;
  std::string text = fuzz::Text(data, size);
  CheckRoundTrip(text);
  if (size > 64 * 1024) return 0;
  // The check of the game's own loader; what it accepts is built and played for a while.
  auto game = fuzz::MakeGame();
  std::vector<std::string> problems;
  auto design = ReadCheckedLevel(text, "fuzz.xml", game->world().levels->checkHooks, problems);
  if (!design) return 0;
  game->Start(*design);
  game->Step(90);
  return 0;
}
