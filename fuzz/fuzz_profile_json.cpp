// Fuzzes the key-value forms of the profile and of a friend's record: any text gives a record
// or nothing, and a profile read that way writes a form that reads again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fuzz_game.h"
#include "profile/current_user.h"
#include "profile/user.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace chipfall;
  fuzz::QuietLogs();
  std::string text = fuzz::Text(data, size);
  (void)FriendUser::DeserializeJSON(text);
  auto user = CurrentUser::DeserializeJSON(text);
  if (!user) return 0;
  if (!CurrentUser::DeserializeJSON(user->SerializeJSON())) std::abort();
  return 0;
}
