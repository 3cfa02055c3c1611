// Fuzzes the network time replies: any datagram is accepted or refused for a stated reason,
// and an accepted one gives a time.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

#include "profile/sntp_client.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace chipfall;
  // The first eight bytes stand for the request's transmit stamp, the rest is the reply; the
  // reply is also tried against the stamp it carries itself, so accepted replies are reached.
  uint64_t sent = 0;
  if (size >= 8) std::memcpy(&sent, data, 8);
  std::span<const uint8_t> reply(data + (size >= 8 ? 8 : 0), size >= 8 ? size - 8 : size);
  for (uint64_t stamp : {sent, uint64_t{0}}) {
    SntpReplyCheck check = CheckSntpReply(reply, stamp);
    (void)SntpReplyCheckText(check);
    if (check == SntpReplyCheck::Ok) (void)SntpTransmitTime(reply, DateTime());
  }
  return 0;
}
