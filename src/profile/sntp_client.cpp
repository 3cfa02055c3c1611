// SNTP over UDP: the request, the reply checks, the era of the seconds field, the worker thread.
#include "profile/sntp_client.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <thread>

#include "platform/platform_random.h"

namespace chipfall {

namespace {

// Asks time servers one after another and hands the first accepted time to a caller that polls for
// it. On native builds a worker thread runs AskSntpServer per name: it splits the address, sends a
// request carrying a random number and waits for a reply that passes CheckSntpReply and
// CheckSntpTime. The browser build fetches URLs instead, and each call of finished() moves that
// work along. Both paths fill one shared State and set its done flag last, so the results may be
// read only once finished() has returned true.
constexpr int64_t kEraSeconds = int64_t{1} << 32;

// Big-endian: bytes 00 00 01 02 give 258. The span does not check indexes, so the caller must make
// sure that offset + 3 lies inside it.
uint32_t ReadBe32(std::span<const uint8_t> b, size_t offset) {
  return (uint32_t{b[offset]} << 24) | (uint32_t{b[offset + 1]} << 16) |
         (uint32_t{b[offset + 2]} << 8) | uint32_t{b[offset + 3]};
}

uint64_t ReadBe64(std::span<const uint8_t> b, size_t offset) {
  return (uint64_t{ReadBe32(b, offset)} << 32) | ReadBe32(b, offset + 4);
}

// Splits "host", "host:port", "[v6]" or "[v6]:port"; a bare IPv6 literal keeps port 123.
bool SplitServer(const std::string& server, std::string& host, std::string& port) {
  port = "123";
  if (server.empty()) return false;
  // Brackets separate the colons of an IPv6 address from the one before the port: "[::1]:124" has
  // its bracket at index 4, giving host "::1" and, from index 6, port "124".
  if (server.front() == '[') {
    auto close = server.find(']');
    if (close == std::string::npos) return false;
    host = server.substr(1, close - 1);
    if (close + 1 < server.size()) {
      if (server[close + 1] != ':') return false;
      port = server.substr(close + 2);
    }
  } else if (auto colon = server.find(':');
             colon != std::string::npos && server.find(':', colon + 1) == std::string::npos) {
    // Exactly one colon means host:port. With two or more, the text is taken as an IPv6 literal
    // and goes whole into the host below.
    host = server.substr(0, colon);
    port = server.substr(colon + 1);
  } else {
    host = server;
  }
  // Catches "host:", ":123" and "[]", where the split leaves one side empty.
  if (host.empty() || port.empty()) return false;
  for (char c : port)
    if (c < '0' || c > '9') return false;
  return std::stol(port) > 0 && std::stol(port) < 65536;
}

// Owns the descriptor, so each early return in AskSntpServer closes it. A failed socket() leaves
// -1 here, which is not closed.
class Socket {
 public:
  explicit Socket(int fd) : fd_(fd) {}
  ~Socket() {
    if (fd_ >= 0) close(fd_);
  }
  int fd() const { return fd_; }

 private:
  int fd_;
};

std::string ErrnoText() {
  return std::strerror(errno);
}

}  // namespace

const char* SntpReplyCheckText(SntpReplyCheck check) {
  switch (check) {
    case SntpReplyCheck::Ok:
      return "accepted";
    case SntpReplyCheck::Short:
      return "reply shorter than 48 bytes";
    case SntpReplyCheck::WrongMode:
      return "reply is not in server mode";
    case SntpReplyCheck::KissOfDeath:
      return "kiss-o'-death (stratum 0)";
    case SntpReplyCheck::BadStratum:
      return "stratum above 15";
    case SntpReplyCheck::ZeroTransmit:
      return "transmit timestamp is zero";
    case SntpReplyCheck::WrongOriginate:
      return "originate timestamp does not match the request";
    case SntpReplyCheck::NotSynchronised:
      return "leap indicator 3: the server is not synchronised";
    case SntpReplyCheck::BeforeBuild:
      return "the time is before the program was built";
  }
  // Reached only for a value outside the enumeration; a new enumerator needs its own case above.
  return "?";
}

std::array<uint8_t, 48> MakeSntpRequest(uint64_t transmit) {
  std::array<uint8_t, 48> b{};
  b[0] = 0x1B;
  // Most significant byte first: i = 0 shifts by 56 and i = 7 by 0. CheckSntpReply reads the echo
  // in the same byte order, so the two must change together.
  for (int i = 0; i < 8; ++i) b[40 + i] = static_cast<uint8_t>(transmit >> (56 - 8 * i));
  return b;
}

SntpReplyCheck CheckSntpReply(std::span<const uint8_t> reply, uint64_t sentTransmit) {
  // Must come first: the later tests read up to byte 47 without a bounds check. Longer replies
  // pass, and the extra bytes are ignored.
  if (reply.size() < 48) return SntpReplyCheck::Short;
  // The low three bits hold the mode and the top two the leap indicator. 0x24 is 00 100 100 in
  // binary: leap 0, mode 4, accepted. The version bits between them are not compared.
  if ((reply[0] & 0x07) != 4) return SntpReplyCheck::WrongMode;
  if ((reply[0] >> 6) == 3) return SntpReplyCheck::NotSynchronised;
  if (reply[1] == 0) return SntpReplyCheck::KissOfDeath;
  if (reply[1] > 15) return SntpReplyCheck::BadStratum;
  if (ReadBe64(reply, 40) == 0) return SntpReplyCheck::ZeroTransmit;
  // Offset 24 is where the server copies the request's transmit field, which ties the reply to
  // this request and not to an earlier one.
  if (ReadBe64(reply, 24) != sentTransmit) return SntpReplyCheck::WrongOriginate;
  return SntpReplyCheck::Ok;
}

DateTime ProgramBuildDate() {
  // The compiler's date, "Mmm dd yyyy"; a day earlier covers any time zone of the build.
  static const DateTime date = [] {
    const char* text = __DATE__;
    static constexpr const char* kMonths = "JanFebMarAprMayJunJulAugSepOctNovDec";
    // Each name takes three letters, so the index divided by 3 counts the months before it: "Mar"
    // is found at 6, and 6 / 3 + 1 = 3.
    int month = static_cast<int>(std::string_view(kMonths).find(std::string_view(text, 3))) / 3 + 1;
    // A one-digit day is padded with a space, as in "Jun  5"; atoi skips that space and stops at
    // the one before the year.
    int day = std::atoi(text + 4);
    int year = std::atoi(text + 7);
    return DateTime::FromCivil(year, month, day) - TimeSpan::FromDays(1);
  }();
  return date;
}

SntpReplyCheck CheckSntpTime(DateTime time) {
  return time < ProgramBuildDate() ? SntpReplyCheck::BeforeBuild : SntpReplyCheck::Ok;
}

DateTime SntpTransmitTime(std::span<const uint8_t> reply, DateTime deviceTime) {
  uint32_t seconds = ReadBe32(reply, 40);
  uint32_t fraction = ReadBe32(reply, 44);
  // Seconds since 1900 on the device clock decide the era.
  int64_t deviceSeconds = (deviceTime.ticks - DateTime::kNtpEpochTicks) / TimeSpan::kTicksPerSecond;
  // Division truncates toward zero, so a device clock set before 1900 would land in era 0; it is
  // put in era -1 explicitly.
  int64_t era = deviceSeconds >= 0 ? deviceSeconds / kEraSeconds : -1;
  int64_t best = 0;
  int64_t bestDistance = INT64_MAX;
  // The neighbouring eras matter near a rollover. With the device at 4294967300 s (era 1) and a
  // seconds field of 4294967294, era 0 is 6 s away and era 1 almost a full era, so era 0 wins. The
  // device clock may thus be wrong by up to about 68 years.
  for (int64_t e = era - 1; e <= era + 1; ++e) {
    int64_t candidate = e * kEraSeconds + seconds;
    int64_t distance =
        candidate > deviceSeconds ? candidate - deviceSeconds : deviceSeconds - candidate;
    if (distance < bestDistance) {
      bestDistance = distance;
      best = candidate;
    }
  }
  // The fraction counts 1/2^32 s: 0x80000000 * 1000 >> 32 is 500 ms. The product needs 64 bits,
  // and the part below a millisecond is cut off.
  int64_t ms = best * 1000 + static_cast<int64_t>((uint64_t{fraction} * 1000) >> 32);
  return DateTime(DateTime::kNtpEpochTicks + ms * TimeSpan::kTicksPerMillisecond);
}

// Every failure returns with `time` empty and the reason in `error`. Name resolution blocks
// outside both the time-out and `cancel`; the clock for `timeoutMs` starts after the request is
// sent.
SntpServerAnswer AskSntpServer(const std::string& server, int timeoutMs,
                               const std::atomic<bool>* cancel) {
  SntpServerAnswer answer;
  std::string host, port;
  if (!SplitServer(server, host, port)) {
    answer.error = "NTP server \"" + server + "\": not a host or host:port";
    return answer;
  }
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_DGRAM;
  hints.ai_protocol = IPPROTO_UDP;
  addrinfo* found = nullptr;
  if (int rc = getaddrinfo(host.c_str(), port.c_str(), &hints, &found); rc != 0 || !found) {
    answer.error = "NTP server \"" + server + "\": name not resolved: " + gai_strerror(rc);
    return answer;
  }
  // Frees the address list on every return below; `found` itself stays in use until connect.
  std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> holder(found, &freeaddrinfo);
  // Only the first resolved address is tried. SOCK_CLOEXEC keeps the descriptor out of programs
  // started by exec.
  Socket sock(socket(found->ai_family, found->ai_socktype | SOCK_CLOEXEC, found->ai_protocol));
  if (sock.fd() < 0) {
    answer.error = "NTP server \"" + server + "\": no socket: " + ErrnoText();
    return answer;
  }
  // A connected socket only receives datagrams from that address.
  if (connect(sock.fd(), found->ai_addr, found->ai_addrlen) != 0) {
    answer.error = "NTP server \"" + server + "\": connect failed: " + ErrnoText();
    return answer;
  }
  uint64_t transmit = PlatformRandom::NextBits();
  // Zero is kept out because a server that leaves the originate field unset would otherwise appear
  // to echo the request.
  if (transmit == 0) transmit = 1;
  auto request = MakeSntpRequest(transmit);
  if (send(sock.fd(), request.data(), request.size(), 0) != static_cast<ssize_t>(request.size())) {
    answer.error = "NTP server \"" + server + "\": send failed: " + ErrnoText();
    return answer;
  }
  // Fixed once on the steady clock, so neither stray replies nor a change of the system time can
  // extend the wait.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  std::array<uint8_t, 512> buffer{};
  while (true) {
    if (cancel && cancel->load()) {
      answer.error = "NTP server \"" + server + "\": cancelled";
      return answer;
    }
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                    deadline - std::chrono::steady_clock::now())
                    .count();
    if (left <= 0) {
      // Keep the refusal of a stray reply in the message: it explains the silence.
      answer.error =
          (answer.error.empty() ? "NTP server \"" + server + "\": " : answer.error + "; ") +
          "no answer within " + std::to_string(timeoutMs) + " ms";
      return answer;
    }
    pollfd pfd{sock.fd(), POLLIN, 0};
    // Waits in slices of at most 50 ms so that a set `cancel` is noticed soon; the last slice is
    // cut to the time left.
    int ready = poll(&pfd, 1, static_cast<int>(std::min<int64_t>(left, 50)));
    if (ready < 0 && errno != EINTR) {
      answer.error = "NTP server \"" + server + "\": " + ErrnoText();
      return answer;
    }
    // A time-out (0) or an interrupting signal goes back to the top, where cancellation and the
    // deadline are tested again.
    if (ready <= 0) continue;
    ssize_t n = recv(sock.fd(), buffer.data(), buffer.size(), 0);
    if (n < 0) {
      if (errno == EINTR || errno == EAGAIN) continue;
      answer.error = "NTP server \"" + server + "\": receive failed: " + ErrnoText();
      return answer;
    }
    // Cut to the bytes received, so that a short datagram is seen as short and not filled up with
    // zeros from the buffer.
    std::span<const uint8_t> reply(buffer.data(), static_cast<size_t>(n));
    SntpReplyCheck check = CheckSntpReply(reply, transmit);
    // A reply to some other request may still be followed by the one to ours.
    if (check == SntpReplyCheck::WrongOriginate) {
      answer.error = "NTP server \"" + server + "\": reply refused: " + SntpReplyCheckText(check);
      continue;
    }
    // Any other refusal ends the attempt at this server at once, without waiting for the deadline.
    if (check != SntpReplyCheck::Ok) {
      answer.kissOfDeath = check == SntpReplyCheck::KissOfDeath;
      answer.error = "NTP server \"" + server + "\": reply refused: " + SntpReplyCheckText(check);
      return answer;
    }
    // The device clock only chooses the era here; the time itself comes from the reply.
    DateTime time = SntpTransmitTime(reply, DateTime::DeviceUtcNow());
    if (CheckSntpTime(time) != SntpReplyCheck::Ok) {
      answer.error = "NTP server \"" + server +
                     "\": reply refused: " + SntpReplyCheckText(SntpReplyCheck::BeforeBuild) +
                     " (" + time.ToString() + ")";
      return answer;
    }
    // An earlier stray reply may have left its refusal here, and success is reported with an empty
    // error.
    answer.error.clear();
    answer.time = time;
    return answer;
  }
}

// Held by shared pointer from both the query and its worker, so it outlives whichever ends first.
// Until `done` is set the worker writes the results without a lock, and the owner must not read
// them.
struct NetworkTimeQuery::State {
  std::vector<std::string> servers;
  int timeoutMs = 3000;
  std::atomic<bool> cancel{false};
  // Stored with release order after all results and loaded with acquire order, which makes the
  // worker's earlier writes visible to the reader.
  std::atomic<bool> done{false};
  std::optional<DateTime> time;
  // Taken on the steady clock together with `time`; result() uses it to add the time that has
  // passed since.
  std::chrono::steady_clock::time_point receivedAt;
  std::vector<std::string> messages;
  std::vector<std::string> kissed;
  std::thread worker;
  int webQuery = 0;
  // Index of the endpoint being fetched; PollEndpoint moves it on when it takes that endpoint's
  // answer.
  size_t nextEndpoint = 0;
};

#if defined(__EMSCRIPTEN__)
namespace {

// clang-format off
// One fetch at a time per query; Module.cfTime[id] holds its answer: the reply's time in
// milliseconds since 1970 (NaN when it has none) or what went wrong.
EM_JS(int, web_time_start, (), {
  Module.cfTime = Module.cfTime || {next: 1};
  var id = Module.cfTime.next++;
  Module.cfTime[id] = {state: 0, ms: NaN, error: ""};
  return id;
});
// State runs 0 (never asked), 1 (in flight), 2 (answered). Asking again reuses the same entry and
// sets it back to 1.
EM_JS(void, web_time_ask, (int id, const char* url, int timeoutMs), {
  var q = Module.cfTime[id];
  q.state = 1;
  var address = UTF8ToString(url);
  var controller = typeof AbortController == "function" ? new AbortController() : null;
  var timer = setTimeout(function() { if (controller) controller.abort(); }, timeoutMs);
  function done(ms, error) {
    clearTimeout(timer);
    // Only the first outcome of a fetch counts; once the entry is answered, a later call changes
    // nothing.
    if (q.state != 1) return;
    q.ms = ms;
    q.error = error;
    q.state = 2;
  }
  fetch(address, {cache: "no-store", signal: controller ? controller.signal : undefined})
    .then(function(reply) {
      if (!reply.ok) return done(NaN, "HTTP status " + reply.status);
      var header = reply.headers.get("Date");
      return reply.text().then(function(body) {
        var ms = NaN;
        try {
          var answer = JSON.parse(body);
          if (answer && typeof answer.unixtime == "number") ms = answer.unixtime * 1000;
          else if (answer && typeof answer.time == "number") ms = answer.time;
        } catch (ignored) {}
        // The header is a fallback for a body without a usable number, including one that is not
        // JSON. It has whole seconds only, and across origins the browser shows it only if the
        // server exposes it.
        if (!isFinite(ms) && header) ms = Date.parse(header);
        done(ms, isFinite(ms) ? "" : "no time in the reply");
      });
    })
    .catch(function(error) { done(NaN, String(error && error.message || error)); });
});
EM_JS(int, web_time_state, (int id), { return Module.cfTime[id] ? Module.cfTime[id].state : 2; });
EM_JS(double, web_time_ms, (int id), { return Module.cfTime[id].ms; });
// Returns a heap copy that the caller must free, as PollEndpoint does. The size is in UTF-8 bytes
// plus the terminator, not in JavaScript characters.
EM_JS(char*, web_time_error, (int id), {
  var text = Module.cfTime[id].error;
  var size = lengthBytesUTF8(text) + 1;
  var buffer = _malloc(size);
  stringToUTF8(text, buffer, size);
  return buffer;
});
// A fetch still in flight keeps its own reference to the entry, so its late answer lands in an
// object that is no longer looked up.
EM_JS(void, web_time_end, (int id), { delete Module.cfTime[id]; });
// clang-format on

}  // namespace

// Starts the next endpoint's fetch, or ends the query when none is left.
void AskNextEndpoint(NetworkTimeQuery::State& s);
#endif

NetworkTimeQuery::NetworkTimeQuery(std::vector<std::string> servers, int timeoutMs)
    : state_(std::make_shared<State>()) {
  state_->servers = std::move(servers);
  state_->timeoutMs = timeoutMs;
  std::shared_ptr<State> s = state_;
#if defined(__EMSCRIPTEN__)
  // The browser has neither threads nor UDP: the servers are time endpoints asked over HTTPS,
  // one after the other, polled by finished().
  s->webQuery = web_time_start();
  AskNextEndpoint(*s);
  return;
#endif
  // The thread captures the shared state and not `this`, because the query may be destroyed while
  // the thread is still running.
  s->worker = std::thread([s] {
    for (const std::string& server : s->servers) {
      if (s->cancel.load()) break;
      SntpServerAnswer a = AskSntpServer(server, s->timeoutMs, &s->cancel);
      if (a.kissOfDeath) s->kissed.push_back(server);
      if (a.time) {
        s->time = a.time;
        s->receivedAt = std::chrono::steady_clock::now();
        break;
      }
      s->messages.push_back(a.error);
    }
    // Must stay the last write: after it the owner may read the results and join the thread.
    s->done.store(true, std::memory_order_release);
  });
}

NetworkTimeQuery::~NetworkTimeQuery() {
  state_->cancel.store(true);
#if defined(__EMSCRIPTEN__)
  web_time_end(state_->webQuery);
#endif
  // A joinable std::thread must not be destroyed, as that ends the program. Joining is quick once
  // `done` is set, since the worker has nothing left to do.
  if (!state_->worker.joinable()) return;
  if (state_->done.load(std::memory_order_acquire))
    state_->worker.join();
  else
    state_->worker.detach();  // the thread keeps the state alive and ends on its own
}

#if defined(__EMSCRIPTEN__)
// An empty server list ends the query here at once, with no time and no messages.
void AskNextEndpoint(NetworkTimeQuery::State& s) {
  if (s.cancel.load() || s.nextEndpoint >= s.servers.size()) {
    s.done.store(true, std::memory_order_release);
    return;
  }
  web_time_ask(s.webQuery, s.servers[s.nextEndpoint].c_str(), s.timeoutMs);
}

// A finished fetch: its time is checked as a server's would be, else the next endpoint is asked.
void PollEndpoint(NetworkTimeQuery::State& s) {
  // State 2 means an answer is waiting. After a failure AskNextEndpoint sets it back to 1, so each
  // answer is taken once.
  if (s.done.load() || web_time_state(s.webQuery) != 2) return;
  const std::string& url = s.servers[s.nextEndpoint++];
  const double ms = web_time_ms(s.webQuery);
  std::string error;
  if (std::isfinite(ms)) {
    const DateTime time = DateTime::FromUnixMilliseconds(std::llround(ms));
    if (CheckSntpTime(time) == SntpReplyCheck::Ok) {
      s.time = time;
      s.receivedAt = std::chrono::steady_clock::now();
      s.done.store(true, std::memory_order_release);
      return;
    }
    error = SntpReplyCheckText(CheckSntpTime(time));
  } else {
    char* text = web_time_error(s.webQuery);
    error = text;
    std::free(text);
  }
  s.messages.push_back(url + ": " + error);
  AskNextEndpoint(s);
}
#endif

// In the browser this call does the work, so a query that is not polled never ends.
bool NetworkTimeQuery::finished() const {
#if defined(__EMSCRIPTEN__)
  PollEndpoint(*state_);
#endif
  return state_->done.load(std::memory_order_acquire);
}

// A time received as 12:00:00.000 and read 250 ms later comes out as 12:00:00.250. Calling
// finished() first also makes the worker's writes visible.
std::optional<DateTime> NetworkTimeQuery::result() const {
  if (!finished() || !state_->time) return std::nullopt;
  auto passed = std::chrono::steady_clock::now() - state_->receivedAt;
  return *state_->time + TimeSpan::FromMilliseconds(
                             std::chrono::duration_cast<std::chrono::milliseconds>(passed).count());
}

// Does not test finished() itself; earlier on, the worker may still be appending to this list.
const std::vector<std::string>& NetworkTimeQuery::messages() const {
  return state_->messages;
}
const std::vector<std::string>& NetworkTimeQuery::kissedServers() const {
  return state_->kissed;
}

}  // namespace chipfall
