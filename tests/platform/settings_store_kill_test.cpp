// The SQLite settings store killed at random moments: it always opens again, keeps every write
// that returned, and never holds a half-written value.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/sqlite_settings_store.h"
#include "platform/temp_dir.h"

namespace chipfall {
namespace {

constexpr int kKeys = 40;
constexpr int kKills = 220;
constexpr char kCounter[] = "counter";

/// What the writer reports after a write has returned.
struct Report {
  /// 0: value `seq` written to its key, 1: "counter" set to `seq`, 2: the store is open
  std::uint32_t kind;
  std::uint32_t pad;
  std::uint64_t seq;
};

std::string KeyOf(std::uint64_t seq) {
  return "k" + std::to_string(seq % kKeys);
}

/// The value of write `seq`: names its number, then 1.5 to 13 KB of filler so values span pages.
std::string ValueOf(std::uint64_t seq) {
  std::string value = "seq=" + std::to_string(seq) + ";";
  size_t length = 1500 + (seq * 7919) % 12000;
  value.reserve(value.size() + length);
  for (size_t i = 0; i < length; ++i) value += static_cast<char>('a' + (seq + i) % 26);
  return value;
}

/// The write number a stored value claims, when the value is exactly that write's value.
std::optional<std::uint64_t> WholeValue(const std::string& value) {
  if (value.rfind("seq=", 0) != 0) return std::nullopt;
  auto end = value.find(';');
  if (end == std::string::npos) return std::nullopt;
  std::uint64_t seq = std::stoull(value.substr(4, end - 4));
  if (value != ValueOf(seq)) return std::nullopt;
  return seq;
}

/// The child: writes from `firstSeq` on until killed, reporting each returned write.
[[noreturn]] void RunWriter(const std::filesystem::path& file, std::uint64_t firstSeq, int out) {
  try {
    SqliteSettingsStore store(file);
    Report opened{2, 0, firstSeq};
    if (write(out, &opened, sizeof opened) != sizeof opened) _exit(4);
    for (std::uint64_t seq = firstSeq; seq < firstSeq + 100000; ++seq) {
      store.Set(KeyOf(seq), ValueOf(seq));
      Report value{0, 0, seq};
      if (write(out, &value, sizeof value) != sizeof value) _exit(4);
      store.Set(kCounter, std::to_string(seq));
      Report counter{1, 0, seq};
      if (write(out, &counter, sizeof counter) != sizeof counter) _exit(4);
      if (seq % 16 == 0) store.Flush();
    }
  } catch (...) {
    _exit(3);
  }
  _exit(0);
}

TEST(SqliteSettingsStoreKill, EveryReturnedWriteSurvivesAndNothingIsHalfWritten) {
  testing::TempDir dir("chipfall-kill");
  auto file = dir / SqliteSettingsStore::kFileName;
  std::mt19937 random(20240611);
  std::uniform_int_distribution<int> delayMicros(0, 6000);

  std::map<std::string, std::uint64_t> lastReturned;  // key -> last write that returned
  std::optional<std::uint64_t> lastCounter;
  std::uint64_t next = 0;  // first write not yet known to have returned
  int killsAfterAReturnedWrite = 0;
  int killsWhileOpening = 0;

  for (int kill = 0; kill < kKills; ++kill) {
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(pipeFds[0]);
      RunWriter(file, next, pipeFds[1]);
    }
    close(pipeFds[1]);
    // Most rounds wait until the store is open and its first write has returned, so the kill
    // falls among the writes however slow a busy machine makes them; the rest count from the
    // fork and may hit the opening itself.
    Report report;
    bool opened = false;
    std::uint64_t before = next;
    if (kill % 5 != 0) {
      ASSERT_EQ(read(pipeFds[0], &report, sizeof report), static_cast<ssize_t>(sizeof report));
      ASSERT_EQ(report.kind, 2u);
      opened = true;
      ASSERT_EQ(read(pipeFds[0], &report, sizeof report), static_cast<ssize_t>(sizeof report));
      ASSERT_EQ(report.kind, 0u);
      lastReturned[KeyOf(report.seq)] = report.seq;
      next = report.seq + 1;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "writer ended by itself with code " << WEXITSTATUS(status);

    while (read(pipeFds[0], &report, sizeof report) == sizeof report) {
      if (report.kind == 2) {
        opened = true;
      } else if (report.kind == 0) {
        lastReturned[KeyOf(report.seq)] = report.seq;
        next = report.seq + 1;
      } else {
        lastCounter = report.seq;
      }
    }
    close(pipeFds[0]);
    if (next != before) ++killsAfterAReturnedWrite;
    if (!opened) ++killsWhileOpening;

    SCOPED_TRACE("after kill " + std::to_string(kill));
    std::optional<SqliteSettingsStore> store;
    ASSERT_NO_THROW(store.emplace(file));
    // A write that had not returned may or may not have landed: at most write `next`.
    for (int k = 0; k < kKeys; ++k) {
      std::string key = "k" + std::to_string(k);
      auto value = store->Get(key);
      auto returned = lastReturned.find(key);
      if (!value) {
        EXPECT_EQ(returned, lastReturned.end()) << key << " lost write " << returned->second;
        continue;
      }
      auto seq = WholeValue(*value);
      ASSERT_TRUE(seq.has_value())
          << key << " holds a damaged value of " << value->size() << " bytes";
      EXPECT_EQ(KeyOf(*seq), key);
      EXPECT_LE(*seq, next) << key;
      if (returned != lastReturned.end()) {
        EXPECT_GE(*seq, returned->second) << key;
      }
    }
    auto counter = store->Get(kCounter);
    if (lastCounter) {
      ASSERT_TRUE(counter.has_value()) << "counter lost";
    }
    if (counter) {
      std::uint64_t value = std::stoull(*counter);
      EXPECT_EQ(std::to_string(value), *counter);
      if (lastCounter) {
        EXPECT_GE(value, *lastCounter);
      }
      EXPECT_LE(value, next);
    }
    if (::testing::Test::HasFailure()) break;
  }
  // The random delays must actually spread the kills over opening and writing.
  EXPECT_GT(killsWhileOpening, 0);
  EXPECT_LT(killsWhileOpening, kKills / 2);
  EXPECT_GT(killsAfterAReturnedWrite, kKills / 5);
  std::printf("%d kills: %d while opening, %d after a returned write; %llu writes returned\n",
              kKills, killsWhileOpening, killsAfterAReturnedWrite,
              static_cast<unsigned long long>(next));
}

}  // namespace
}  // namespace chipfall
