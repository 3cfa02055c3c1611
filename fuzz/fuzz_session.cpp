// Fuzzes the saved session: whatever is stored under its key, the game starts, restores it or
// drops it, and plays a few frames without crashing.
#include <cstddef>
#include <cstdint>

#include "board/session_info.h"
#include "fuzz_game.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace chipfall;
  if (size > 256 * 1024) return 0;
  auto store = std::make_unique<MemorySettingsStore>();
  store->Set(SessionInfo::sessionSaveKey, fuzz::Text(data, size));
  auto game = fuzz::MakeGame(std::move(store), true);
  game->world().StartLoading();
  game->Step(150);
  return 0;
}
