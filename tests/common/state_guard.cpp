// Fails any test that leaves behind the per-thread state it changed (resource root, clock
// settings and time, the current profile), so tests pass in any order in one process.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/resources.h"
#include "profile/current_user.h"
#include "profile/true_time.h"

namespace chipfall::test {
namespace {

// Takes a snapshot of process settings before each test and compares it with a second one taken
// after it, so a difference becomes a failure of the test that just ran. A Google Test listener
// holds the first snapshot between the two callbacks, which run outside the fixture's SetUp and
// TearDown; state that TearDown restores therefore passes.
struct ThreadState {
  std::filesystem::path root;
  std::vector<std::string> servers;
  std::vector<std::string> commandLineServers;
  int timeoutMs = 0;
  float retrySeconds = 0;
  std::optional<DateTime> now;
  size_t tasks = 0;
  bool profile = false;

  static ThreadState Take() {
    ThreadState s;
    // The root is read through the setter, which hands back the previous value; the next call must
    // put it back, or taking a snapshot would itself change the root.
    s.root = Resources::SetRoot({});
    Resources::SetRoot(s.root);
    s.servers = TrueTime::ntpServers;
    s.commandLineServers = TrueTime::commandLineServers;
    s.timeoutMs = TrueTime::ntpTimeoutMs;
    s.retrySeconds = TrueTime::retrySeconds;
    s.now = TrueTime::now;
    s.tasks = TrueTime::tasks.size();
    s.profile = static_cast<bool>(CurrentUser::main);
    return s;
  }
};

class StateGuard : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { before_ = ThreadState::Take(); }
  void OnTestEnd(const ::testing::TestInfo&) override {
    ThreadState after = ThreadState::Take();
    EXPECT_EQ(after.root, before_.root) << "the test left the resource root changed";
    EXPECT_EQ(after.servers, before_.servers) << "the test left the time servers changed";
    EXPECT_EQ(after.commandLineServers, before_.commandLineServers)
        << "the test left command-line time servers behind";
    EXPECT_EQ(after.timeoutMs, before_.timeoutMs) << "the test left the NTP time-out changed";
    EXPECT_EQ(after.retrySeconds, before_.retrySeconds)
        << "the test left the NTP retry delay changed";
    // Only known versus unknown is compared, since the time itself may differ between the
    // snapshots.
    EXPECT_EQ(after.now.has_value(), before_.now.has_value())
        << "the test left the trusted clock known or unknown";
    EXPECT_EQ(after.tasks, before_.tasks) << "the test left timed tasks scheduled";
    EXPECT_EQ(after.profile, before_.profile) << "the test left a current profile behind";
  }
  ThreadState before_;
};

// The initialiser runs before main, so no test has to register the guard; the listener list takes
// ownership of the pointer.
[[maybe_unused]] const bool kRegistered = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new StateGuard);
  return true;
}();

}  // namespace
}  // namespace chipfall::test
