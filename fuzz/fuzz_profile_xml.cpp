// Fuzzes the stored profile: any text reads (or reads as a new profile), and the profile that
// is then written reads back to the same text.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzz_game.h"
#include "profile/current_user.h"
#include "profile/user_utils.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace chipfall;
  fuzz::QuietLogs();
  auto previous = Settings::SetMain(std::make_unique<MemorySettingsStore>());
  Settings::main().Set(UserUtils::userSaveKey, fuzz::Text(data, size));
  auto user = UserUtils::ReadProfileFromDevice();
  std::string written = user->SerializeText();
  UserUtils::WriteProfileOnDevice(*user);
  UserUtils::unreadableText.reset();
  auto again = UserUtils::ReadProfileFromDevice();
  if (UserUtils::unreadableText || again->SerializeText() != written) {
    std::fprintf(stderr, "a written profile does not read back:\n%s\n", written.c_str());
    std::abort();
  }
  Settings::SetMain(std::move(previous));
  return 0;
}
