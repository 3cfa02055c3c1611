// The trusted clock: scheduling rules, the clock routine, and network time from a real chrony
// server and from a fake server that sends bad replies. Only 127.0.0.1 is ever contacted.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include "app/game_world.h"
#include "common/game_fixture.h"
#include "platform/log.h"
#include "platform/temp_dir.h"
#include "platform/xml.h"
#include "presentation/scene_config.h"
#include "profile/scheduled_task.h"
#include "profile/sntp_client.h"
#include "profile_fixture.h"

namespace chipfall {
namespace {

using test::ProfileTest;

/// Counts its calls; its next call is every `period`.
class CountingTask : public ScheduledTask {
 public:
  // The id is the key by which a later Schedule call replaces an earlier task.
  CountingTask(std::string id, TimeSpan period) : period_(period) { uniqueID = std::move(id); }
  // Only records the start and asks for a first call one period later; nothing is counted yet.
  std::optional<NextCall> OnStart(DateTime time) override {
    started = time;
    return NextCall([this] { Tick(); }, time + period_);
  }
  // Each call books the next one. With a zero period the new call waits for a later tick instead
  // of repeating within the same one.
  void Tick() {
    ++calls;
    SetNextCall([this] { Tick(); }, period_);
  }
  int calls = 0;
  std::optional<DateTime> started;

 private:
  TimeSpan period_;
};

class TrueTimeTest : public ProfileTest {
 protected:
  // Applied after the base set-up has loaded the scene, so these values stand. With no servers
  // listed, a test contacts only those it names itself.
  void SetUp() override {
    ProfileTest::SetUp();
    TrueTime::ntpServers = {};
    TrueTime::ntpTimeoutMs = 300;
  }
  /// Steps frames with a little real time in between until `done` or `seconds` pass.
  static bool FramesUntil(const std::function<bool()>& done, double seconds) {
    // The limit is real time, not frame time, because a network query finishes independently of
    // the frames. The condition is checked after each step, and false means that time ran out.
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
      FrameLoop::Step();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
  }
};

TEST_F(TrueTimeTest, NowFailsWhileUnknown) {
  EXPECT_FALSE(TrueTime::IsKnown());
  EXPECT_THROW(
      {
        try {
          TrueTime::Now();
        } catch (const std::logic_error& e) {
          // The text must match exactly, spelling included. The rethrow lets the outer check still
          // see the exception type.
          EXPECT_STREQ(e.what(), "Current time is unknow. NTP servers are not avaliable.");
          throw;
        }
      },
      std::logic_error);
}

// Until the time is known, a scheduled task waits on onGetTime and not in the task list. Setting
// the time starts it and removes the waiting handler, so a later time signal cannot start it
// twice.
TEST_F(TrueTimeTest, TasksScheduledWhileUnknownStartWhenTheTimeArrives) {
  auto task = std::make_shared<CountingTask>("A", TimeSpan::FromMinutes(1));
  TrueTime::Schedule(task);
  EXPECT_TRUE(TrueTime::tasks.empty());
  TrueTime::SetTrustedTime(T0());
  EXPECT_EQ(task->started, T0());
  EXPECT_EQ(TrueTime::onGetTime.count(), 0u);
  // The period is one minute: 59 seconds are not enough, and one more makes the call due.
  TrueTime::Tick(TimeSpan::FromSeconds(59));
  EXPECT_EQ(task->calls, 0);
  TrueTime::Tick(TimeSpan::FromSeconds(1));
  EXPECT_EQ(task->calls, 1);
}

TEST_F(TrueTimeTest, ASecondTaskWithTheSameIdReplacesTheFirst) {
  TrueTime::SetTrustedTime(T0());
  auto first = std::make_shared<CountingTask>("Same", TimeSpan());
  auto second = std::make_shared<CountingTask>("Same", TimeSpan());
  auto other = std::make_shared<CountingTask>("Other", TimeSpan());
  TrueTime::Schedule(first);
  TrueTime::Schedule(other);
  // Another task sits between the two, so the replacement has to go by id rather than by position.
  TrueTime::Schedule(second);
  TrueTime::Tick(TimeSpan::FromSeconds(1));
  EXPECT_EQ(first->calls, 0);
  EXPECT_EQ(second->calls, 1);
  EXPECT_EQ(other->calls, 1);
  TrueTime::Unschedule(second);
  TrueTime::Tick(TimeSpan::FromSeconds(1));
  EXPECT_EQ(second->calls, 1);
  // Only the task with the other id is left.
  EXPECT_EQ(TrueTime::tasks.size(), 1u);
}

TEST_F(TrueTimeTest, ACallMadeFromAnActionAloneRunsAtOnceAndAgainAtTheNextTick) {
  struct Task : ScheduledTask {
    int runs = 0;
    std::optional<NextCall> OnStart(DateTime) override {
      // No time is given with the action, so it runs during Schedule and stays booked for the next
      // tick.
      return NextCall([this] { ++runs; });
    }
  };
  TrueTime::SetTrustedTime(T0());
  auto t = std::make_shared<Task>();
  TrueTime::Schedule(t);
  EXPECT_EQ(t->runs, 1);
  TrueTime::Tick(TimeSpan());
  EXPECT_EQ(t->runs, 2);
  t->nextCall.reset();  // no next call: the task removes itself
  TrueTime::Tick(TimeSpan());
  TrueTime::Tick(TimeSpan());
  EXPECT_TRUE(TrueTime::tasks.empty());
}

TEST_F(TrueTimeTest, WithoutServersTheClockStaysUnknownAndRetries) {
  TrueTime::retrySeconds = 20;
  LogCapture log;
  // Constructing a clock starts the routine that the frame loop then drives.
  TrueTime clock;
  EXPECT_TRUE(FramesUntil([&] { return log.Contains("All NTP servers are not avaliable"); }, 5));
  log.Clear();
  // At 60 frames a second this is 19 seconds, just under the 20-second retry; the two seconds that
  // follow pass it.
  Frames(60 * 19);
  EXPECT_FALSE(log.Contains("All NTP servers are not avaliable"));
  Frames(60 * 2);
  EXPECT_TRUE(FramesUntil([&] { return log.Contains("All NTP servers are not avaliable"); }, 5));
  EXPECT_FALSE(TrueTime::IsKnown());
  // The trusted time set directly ends the querying; the routine then ticks every frame.
  TrueTime::SetTrustedTime(T0());
  // Sixty frames should add one second; the tolerance of 0.02 allows for about one frame of
  // difference.
  Frames(60);
  EXPECT_NEAR((TrueTime::Now() - T0()).TotalSeconds(), 1.0, 0.02);
}

/// Makes the frame loop read a wall clock the test moves, and puts the real one back.
class FakeWallClock {
 public:
  // The source is installed before the frame loop is switched to it, and the destructor undoes
  // this in reverse, so the loop never reads a missing source.
  FakeWallClock() {
    seconds = 1000;
    GameTime::SetWallClockSource([] { return seconds; });
    GameTime::UseRealWallClock(true);
  }
  ~FakeWallClock() {
    GameTime::UseRealWallClock(false);
    GameTime::SetWallClockSource(nullptr);
  }
  // Static because the source lambda captures nothing and the test moves the time through the
  // class name.
  static inline double seconds = 0;
};

// Pauses of 30 seconds and of an hour must count in full although the step is cut to 0.1 s. The
// frames add up to about 3630.617 real seconds but only about 0.417 seconds of game time.
TEST_F(TrueTimeTest, TheClockAdvancesByTheRealTimeOfEachFrameNotTheClampedStep) {
  FakeWallClock wall;
  TrueTime clock;
  TrueTime::SetTrustedTime(T0());
  // The window clamps its step to 0.1 s; the real time between frames is what counts.
  struct Frame {
    double realSeconds;
    float step;
  } frames[] = {{0.1, 0.1f}, {30, 0.1f}, {0.5, 0.1f}, {1.0 / 60, 1.0f / 60}, {3600, 0.1f}};
  double expected = 0;
  for (const Frame& f : frames) {
    // Moved before the step, so that this frame sees the whole difference.
    FakeWallClock::seconds += f.realSeconds;
    FrameLoop::Step(f.step);
    expected += f.realSeconds;
    EXPECT_NEAR((TrueTime::Now() - T0()).TotalSeconds(), expected, 1e-3);
  }
  // Game time still moves by the clamped steps.
  EXPECT_NEAR(GameTime::time(), 0.4 + 1.0 / 60, 1e-4);
}

// NTP seconds are 32 bits wide and wrap in February 2036, so the same value can mean two dates
// about 136 years apart. The device clock only chooses between them.
TEST(SntpClient, SecondsAreReadInTheEraNearestTheDeviceClock) {
  auto reply = MakeSntpRequest(0);
  auto put = [&](uint32_t seconds) {
    // Bytes 40 to 43 hold the seconds of the transmit timestamp, most significant byte first.
    for (int i = 0; i < 4; ++i) reply[40 + i] = static_cast<uint8_t>(seconds >> (24 - 8 * i));
  };
  DateTime in2040 = DateTime::FromCivil(2040, 3, 1);
  int64_t ntp2040 = (in2040.ticks - DateTime::kNtpEpochTicks) / TimeSpan::kTicksPerSecond;
  // The count for 2040 no longer fits in 32 bits; the cast drops the upper part just as a real
  // server's timestamp would.
  put(static_cast<uint32_t>(ntp2040));  // wrapped: era 1
  EXPECT_EQ(SntpTransmitTime(reply, in2040 + TimeSpan::FromMinutes(5)), in2040);
  DateTime in2035 = DateTime::FromCivil(2035, 12, 31);
  put(static_cast<uint32_t>((in2035.ticks - DateTime::kNtpEpochTicks) / TimeSpan::kTicksPerSecond));
  // The device clock is already past the wrap here, yet the late 2035 value must still be read in
  // the earlier era because that is nearer.
  EXPECT_EQ(SntpTransmitTime(reply, DateTime::FromCivil(2036, 3, 1)), in2035);
  EXPECT_EQ(SntpTransmitTime(reply, DateTime::FromCivil(2024, 1, 1)), in2035);
  // Byte 44 is the top of the 32-bit fraction, so 0x80 stands for 2^31 / 2^32, or 0.5 s.
  reply[44] = 0x80;  // half a second
  EXPECT_EQ(SntpTransmitTime(reply, in2035), in2035 + TimeSpan::FromMilliseconds(500));
}

/// What the fake server answers.
enum class Reply {
  Good,
  WrongMode,
  KissOfDeath,
  Stratum16,
  ZeroTransmit,
  WrongOriginate,
  Short,
  Silence,
  Unsynchronised,
  BeforeBuild
};

/// A UDP time server on 127.0.0.1 with a chosen behaviour.
class FakeNtpServer {
 public:
  static constexpr uint32_t kSeconds = 4'200'000'000u;  // 2033-02-03 in era 0

  // Binding with port 0 lets the system choose a free port, which getsockname then reads back. The
  // thread starts last, when the socket and its timeout are ready.
  explicit FakeNtpServer(Reply reply) : reply_(reply) {
    fd_ = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    // A 20 ms receive timeout makes the serving thread wake up regularly to look at the stop flag;
    // otherwise the join in the destructor could wait forever.
    timeval tv{0, 20'000};
    setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    thread_ = std::thread([this] { Serve(); });
  }
  // The socket is closed only after the thread has ended, so the thread never uses a closed
  // descriptor.
  ~FakeNtpServer() {
    stop_ = true;
    thread_.join();
    close(fd_);
  }
  std::string address() const { return "127.0.0.1:" + std::to_string(port_); }
  int requests() const { return requests_; }
  static DateTime Time() {
    return DateTime(DateTime::kNtpEpochTicks + int64_t{kSeconds} * TimeSpan::kTicksPerSecond);
  }

 private:
  void Serve() {
    while (!stop_) {
      uint8_t b[64];
      sockaddr_in from{};
      socklen_t len = sizeof from;
      ssize_t n = recvfrom(fd_, b, sizeof b, 0, reinterpret_cast<sockaddr*>(&from), &len);
      // A timeout returns -1 and lands here too, which leads back to the check of the stop flag.
      if (n < 48) continue;
      // Counted before the silent case leaves, so tests can see requests that got no answer.
      ++requests_;
      if (reply_ == Reply::Silence) continue;
      uint8_t r[48] = {};
      // 0x1C is version 3 with mode 4, a server reply; 0x1B differs only in carrying mode 3, the
      // client mode.
      r[0] = reply_ == Reply::WrongMode ? 0x1B : 0x1C;
      if (reply_ == Reply::Unsynchronised) r[0] |= 0xC0;  // leap indicator 3
      // Stratum 0 marks a kiss-o'-death, 16 means unsynchronised, and 2 is an ordinary server.
      r[1] = reply_ == Reply::KissOfDeath ? 0 : reply_ == Reply::Stratum16 ? 16 : 2;
      // Copies the client's transmit timestamp into the originate field, by which a client matches
      // a reply to its own request.
      std::memcpy(r + 24, b + 40, 8);
      // Flipping a single bit is the smallest possible mismatch, so a check of only part of the
      // field would miss it.
      if (reply_ == Reply::WrongOriginate) r[31] ^= 1;
      // A year before this program was built: 2020-01-01 in era 0.
      uint32_t seconds = reply_ == Reply::BeforeBuild ? 3'786'825'600u : kSeconds;
      // For ZeroTransmit the bytes keep the zeros they were initialised with.
      if (reply_ != Reply::ZeroTransmit)
        for (int i = 0; i < 4; ++i) r[40 + i] = static_cast<uint8_t>(seconds >> (24 - 8 * i));
      // Forty bytes end exactly before the transmit timestamp, so a short reply has no time to
      // read.
      size_t size = reply_ == Reply::Short ? 40 : 48;
      sendto(fd_, r, size, 0, reinterpret_cast<sockaddr*>(&from), len);
    }
  }
  Reply reply_;
  int fd_ = -1;
  uint16_t port_ = 0;
  std::atomic<bool> stop_{false};
  // Atomic because the serving thread increments it while the test thread reads it.
  std::atomic<int> requests_{0};
  std::thread thread_;
};

// The faulty server is listed first each time, so a result can only come from moving on to the
// second one.
TEST(SntpClient, BadRepliesAreRefusedAndTheSecondServerAnswers) {
  struct Case {
    Reply reply;
    const char* reason;
  } cases[] = {
      {Reply::WrongMode, "server mode"},
      {Reply::KissOfDeath, "kiss-o'-death"},
      {Reply::Stratum16, "stratum"},
      {Reply::ZeroTransmit, "transmit timestamp is zero"},
      {Reply::WrongOriginate, "originate"},
      {Reply::Short, "shorter than 48"},
      {Reply::Silence, "no answer within 300 ms"},
      {Reply::Unsynchronised, "not synchronised"},
      {Reply::BeforeBuild, "before the program was built"},
  };
  FakeNtpServer good(Reply::Good);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    // A fresh server for each case keeps its request count separate; the good one is shared by all
    // cases.
    FakeNtpServer bad(c.reply);
    auto started = std::chrono::steady_clock::now();
    NetworkTimeQuery query({bad.address(), good.address()}, 300);
    while (!query.finished()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    auto took = std::chrono::steady_clock::now() - started;
    EXPECT_LT(took, std::chrono::milliseconds(2000));
    ASSERT_TRUE(query.result().has_value());
    EXPECT_NEAR((*query.result() - FakeNtpServer::Time()).TotalSeconds(), 0, 1);
    // One message means that only the faulty server was complained about.
    ASSERT_EQ(query.messages().size(), 1u);
    EXPECT_NE(query.messages()[0].find(c.reason), std::string::npos) << query.messages()[0];
    // Only a kiss-o'-death puts a server on the list of those not to ask again; the other faults
    // may pass.
    EXPECT_EQ(query.kissedServers().size(), c.reply == Reply::KissOfDeath ? 1u : 0u);
    EXPECT_EQ(bad.requests(), 1);
  }
}

TEST(SntpClient, TimesBeforeTheBuildAreRefused) {
  DateTime built = ProgramBuildDate();
  EXPECT_GT(built, DateTime::FromCivil(2024, 1, 1));
  EXPECT_LE(built, DateTime::DeviceUtcNow());
  // The limit is inclusive: one second before the build date is refused and the build date itself
  // is accepted.
  EXPECT_EQ(CheckSntpTime(built - TimeSpan::FromSeconds(1)), SntpReplyCheck::BeforeBuild);
  EXPECT_EQ(CheckSntpTime(DateTime::FromCivil(1900, 1, 1)), SntpReplyCheck::BeforeBuild);
  EXPECT_EQ(CheckSntpTime(built), SntpReplyCheck::Ok);
  EXPECT_EQ(CheckSntpTime(DateTime::DeviceUtcNow()), SntpReplyCheck::Ok);
}

TEST(SntpClient, ServersThatCannotBeAskedAreSkipped) {
  // An empty name, a port that is not a number, a port above 65535 and an unclosed IPv6 bracket
  // must each give an error text instead of a time.
  for (const char* server : {"", "127.0.0.1:notaport", "127.0.0.1:70000", "[::1"}) {
    SntpServerAnswer a = AskSntpServer(server, 100);
    EXPECT_FALSE(a.time.has_value()) << server;
    EXPECT_FALSE(a.error.empty()) << server;
  }
}

TEST_F(TrueTimeTest, AKissOfDeathServerIsNotAskedAgainThisRun) {
  FakeNtpServer kod(Reply::KissOfDeath);
  FakeNtpServer silent(Reply::Silence);
  TrueTime::ntpServers = {kod.address(), silent.address()};
  TrueTime::retrySeconds = 0.1f;
  LogCapture log;
  TrueTime clock;
  // The silent server comes second in the list, so its second request proves that another round
  // has gone past the refused one.
  ASSERT_TRUE(FramesUntil([&] { return silent.requests() >= 2; }, 10));
  EXPECT_EQ(kod.requests(), 1);
  EXPECT_TRUE(TrueTime::refusedServers.count(kod.address()));
  EXPECT_TRUE(log.Contains("kiss-o'-death", LogLevel::Warning));
}

TEST_F(TrueTimeTest, TheRoutineTakesTheTimeFromTheFirstGoodServer) {
  FakeNtpServer bad(Reply::WrongMode);
  FakeNtpServer good(Reply::Good);
  TrueTime::ntpServers = {bad.address(), good.address()};
  DateTime got;
  TrueTime::onGetTime.Add([&](DateTime t) { got = t; });
  int refreshes = 0;
  ItemCounter::refresh.Add([&] { ++refreshes; });
  TrueTime clock;
  ASSERT_TRUE(FramesUntil([] { return TrueTime::IsKnown(); }, 5));
  EXPECT_NEAR((got - FakeNtpServer::Time()).TotalSeconds(), 0, 1);
  EXPECT_EQ(refreshes, 1);
  // The handler refers to a local counter, so it must be gone before the test returns.
  ItemCounter::refresh.Clear();
}

TEST_F(TrueTimeTest, CommandLineServersWinOverTheConfigurationForTheWholeRun) {
  // Silent, so a wrongly sent request would be counted but could not make the clock known.
  FakeNtpServer configured(Reply::Silence);
  FakeNtpServer given(Reply::Good);
  chipfall::testing::TempDir root("chipfall-clock");
  test::WriteContentRoot(root.path(), false);
  {
    // The content names its own server, which must never be asked.
    std::ifstream in(root.path() / "profile.xml");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The search begins at the scene element, so an earlier mention of the tag in the file is
    // skipped.
    auto from = text.find("<TrueTime ", text.find("<scene>"));
    auto to = text.find("</TrueTime>");
    ASSERT_NE(to, std::string::npos);
    // The closing tag is left in place; only the opening tag and its contents are replaced.
    text.replace(from, to - from,
                 "<TrueTime timeoutMs=\"200\" retrySeconds=\"0.05\"><server host=\"" +
                     configured.address() + "\"/>");
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // world reads it.
    std::ofstream(root.path() / "profile.xml") << text;
  }
  GameWorldOptions o;
  o.contentRoot = root.path();
  o.networkTime = true;
  o.timeServers = {given.address()};
  auto world = std::make_unique<GameWorld>(std::move(o));
  ASSERT_TRUE(FramesUntil([] { return TrueTime::IsKnown(); }, 5));
  EXPECT_EQ(configured.requests(), 0);
  EXPECT_EQ(given.requests(), 1);
  EXPECT_EQ(TrueTime::Servers(), std::vector<std::string>{given.address()});
  world.reset();
}

// The browser's time endpoints come from the configuration; only HTTPS addresses are taken,
// and a configuration without any leaves none from an earlier one.
TEST_F(TrueTimeTest, TimeEndpointsAreReadFromTheConfigurationOnlyOverHttps) {
  XmlDocument doc = LoadXmlText(
      "<scene>\n<TrueTime>\n<endpoint url=\"https://time.example/now\"/>\n"
      "<endpoint url=\"http://time.example/now\"/>\n<endpoint/>\n</TrueTime>\n</scene>",
      "clock.xml");
  auto errors = ConfigureFromScene(doc, "TrueTime", [](Config& c) { TrueTime::Configure(c); });
  EXPECT_EQ(TrueTime::httpsEndpoints, std::vector<std::string>{"https://time.example/now"});
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("clock.xml:4"), std::string::npos) << errors[0];
  EXPECT_NE(errors[1].find("clock.xml:5"), std::string::npos) << errors[1];
  XmlDocument none = LoadXmlText("<scene><TrueTime/></scene>", "none.xml");
  // Configuring again with an empty element must clear the endpoint taken the first time.
  ConfigureFromScene(none, "TrueTime", [](Config& c) { TrueTime::Configure(c); });
  EXPECT_TRUE(TrueTime::httpsEndpoints.empty());
}

/// chronyd serving the system time on 127.0.0.1 at a free port.
class Chrony {
 public:
  static constexpr const char* kBinary = "/usr/sbin/chronyd";

  Chrony() : dir_("chrony") {
    port_ = FreeUdpPort();
    std::ofstream conf(dir_ / "chrony.conf");
    // "local stratum 8" lets chronyd serve this machine's own time without any source above it,
    // and "cmdport 0" turns off its command port.
    conf << "port " << port_ << "\nbindaddress 127.0.0.1\nallow 127.0.0.1\nlocal stratum 8\n"
         << "cmdport 0\npidfile " << (dir_ / "chronyd.pid").string() << "\ndriftfile "
         << (dir_ / "drift").string() << "\n";
    // Closed before the fork, so that the child finds the whole configuration on disk.
    conf.close();
    std::string confPath = (dir_ / "chrony.conf").string();
    pid_ = fork();
    if (pid_ == 0) {
      // With -x chronyd leaves the system clock alone, and with -d it stays in the foreground, so
      // the forked pid remains the one to stop.
      execl(kBinary, kBinary, "-x", "-d", "-u", "root", "-f", confPath.c_str(),
            static_cast<char*>(nullptr));
      // Reached only if execl fails; _exit ends the child without running the exit handlers copied
      // from the test process.
      _exit(127);
    }
  }
  ~Chrony() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      int status = 0;
      // Gives chronyd up to 200 × 10 ms, two seconds, to end by itself. Once the loop has reaped
      // it, the next waitpid returns -1 rather than 0 and the kill is skipped.
      for (int i = 0; i < 200 && waitpid(pid_, &status, WNOHANG) == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      if (waitpid(pid_, &status, WNOHANG) == 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, &status, 0);
      }
    }
  }
  std::string address() const { return "127.0.0.1:" + std::to_string(port_); }
  // This also reaps a child that has ended; later calls then get -1 and still answer false.
  bool running() const { return pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == 0; }

 private:
  static int FreeUdpPort() {
    int fd = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    close(fd);
    return ntohs(addr.sin_port);
  }
  testing::TempDir dir_;
  int port_ = 0;
  // A failed fork leaves -1 here as well, and both the destructor and running() then do nothing
  // with it.
  pid_t pid_ = -1;
};

TEST_F(TrueTimeTest, ChronyServerMakesTheClockKnownWithASaneTime) {
  if (!std::filesystem::exists(Chrony::kBinary))
    GTEST_SKIP() << "chronyd is not installed (" << Chrony::kBinary << "); make test installs it";
  Chrony chrony;
  // chronyd takes a moment to bind; a silent server is simply retried.
  TrueTime::ntpServers = {chrony.address()};
  TrueTime::retrySeconds = 0.05f;
  TrueTime clock;
  bool known = FramesUntil([] { return TrueTime::IsKnown(); }, 15);
  ASSERT_TRUE(known) << "chronyd at " << chrony.address() << " never answered; running "
                     << chrony.running();
  // The server hands out this machine's own time, so the two clocks should agree to within a few
  // seconds.
  EXPECT_NEAR((TrueTime::Now() - DateTime::DeviceUtcNow()).TotalSeconds(), 0, 5);
  EXPECT_GT(TrueTime::Now(), DateTime::FromCivil(2024, 1, 1));
}

}  // namespace
}  // namespace chipfall
