// The network time client (SNTP, RFC 4330) and the background query the trusted clock polls.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "profile/date_time.h"

namespace chipfall {

/// Why a reply was refused (Ok: accepted).
enum class SntpReplyCheck {
  Ok,
  Short,
  WrongMode,
  KissOfDeath,
  BadStratum,
  ZeroTransmit,
  WrongOriginate,
  /// Leap indicator 3: the server's own clock is not synchronised.
  NotSynchronised,
  /// The time is earlier than the day this program was built: no clock can be that late.
  BeforeBuild
};
const char* SntpReplyCheckText(SntpReplyCheck check);

/// The 48-byte client request: LI 0, version 3, mode 3, and `transmit` (a random value the
/// reply must echo as its originate timestamp) at offset 40.
std::array<uint8_t, 48> MakeSntpRequest(uint64_t transmit);
/// Checks a reply against the request's transmit timestamp.
SntpReplyCheck CheckSntpReply(std::span<const uint8_t> reply, uint64_t sentTransmit);
/// The day this program was built (universal time, midnight); a trusted time never lies before.
DateTime ProgramBuildDate();
/// Refuses a transmit time earlier than the build date (BeforeBuild), else Ok.
SntpReplyCheck CheckSntpTime(DateTime time);
/// The reply's transmit time. The 32-bit seconds field is read in the era (136-year span) that
/// puts it nearest to `deviceTime`, so the result stays right after 2036.
DateTime SntpTransmitTime(std::span<const uint8_t> reply, DateTime deviceTime);

/// The answer of one server.
struct SntpServerAnswer {
  std::optional<DateTime> time;
  /// The server sent a kiss-o'-death (stratum 0): do not ask it again this run.
  bool kissOfDeath = false;
  /// What went wrong, for the log (empty on success).
  std::string error;
};

/// Asks one server, given as "host" or "host:port" (port 123 by default; "[v6]:port" for
/// IPv6 literals). Blocks for at most about `timeoutMs` after the name is resolved; a set
/// `cancel` ends the wait early.
SntpServerAnswer AskSntpServer(const std::string& server, int timeoutMs,
                               const std::atomic<bool>* cancel = nullptr);

/// One network time query on a background thread: the servers are asked in order and the first
/// answer is the result. The frame loop polls `finished()` once per frame. Destroying a query
/// that is still running cancels it without waiting for it.
class NetworkTimeQuery {
 public:
  NetworkTimeQuery(std::vector<std::string> servers, int timeoutMs);
  ~NetworkTimeQuery();
  NetworkTimeQuery(const NetworkTimeQuery&) = delete;
  NetworkTimeQuery& operator=(const NetworkTimeQuery&) = delete;

  bool finished() const;
  /// After finished(): the time, corrected for the time passed since it was received; none
  /// when every server failed.
  std::optional<DateTime> result() const;
  /// After finished(): what went wrong per server, in order, for the log.
  const std::vector<std::string>& messages() const;
  /// After finished(): servers that sent a kiss-o'-death.
  const std::vector<std::string>& kissedServers() const;

  /// What the query shares with its worker (laid out in the .cpp).
  struct State;

 private:
  std::shared_ptr<State> state_;
};

}  // namespace chipfall
