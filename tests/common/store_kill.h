// Kills a forked child process while it writes the store, and tells what the store may hold.
#pragma once

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/log.h"
#include "platform/settings_store.h"
#include "profile/current_user.h"
#include "profile/user_utils.h"

namespace chipfall::test {

/// Passes everything to a store and reports the writes of the watched keys on a pipe: 'B' +
/// key + text before a write, 'D' once it has returned ('b'/'d' for a deletion); the child
/// may send other tags of its own (`Send('S', "", "")` for "ready").
class ReportingStore : public ISettingsStore {
 public:
  ReportingStore(std::unique_ptr<ISettingsStore> inner, int fd, std::set<std::string> watched)
      : inner_(std::move(inner)), fd_(fd), watched_(std::move(watched)) {}
  std::optional<std::string> Get(std::string_view key) override { return inner_->Get(key); }
  void Set(std::string_view key, std::string_view value) override {
    bool watched = Watched(key);
    if (watched) Send('B', key, value);
    inner_->Set(key, value);
    if (watched) Send('D', key, value);
  }
  void Delete(std::string_view key) override {
    bool watched = Watched(key);
    if (watched) Send('b', key, "");
    inner_->Delete(key);
    if (watched) Send('d', key, "");
  }
  void Flush() override { inner_->Flush(); }
  void Send(char tag, std::string_view key, std::string_view text) {
    std::string frame(1, tag);
    for (std::string_view part : {key, text}) {
      uint32_t size = static_cast<uint32_t>(part.size());
      frame.append(reinterpret_cast<const char*>(&size), sizeof size);
      frame.append(part);
    }
    for (size_t done = 0; done < frame.size();) {
      ssize_t n = write(fd_, frame.data() + done, frame.size() - done);
      if (n <= 0) _exit(3);
      done += static_cast<size_t>(n);
    }
  }

 private:
  bool Watched(std::string_view key) const { return watched_.count(std::string(key)) > 0; }
  std::unique_ptr<ISettingsStore> inner_;
  int fd_;
  std::set<std::string> watched_;
};

/// The last begun and the last completed write of each key (nullopt inside: a deletion), and
/// whether the child said it is ready.
struct StoreReports {
  using Value = std::optional<std::string>;
  std::string buffer;
  bool ready = false;
  std::map<std::string, Value> begun, done;

  bool wrote() const { return !begun.empty() || !done.empty(); }

  void Feed(const char* data, size_t n) {
    buffer.append(data, n);
    for (;;) {
      size_t at = 1;
      std::string parts[2];
      for (std::string& part : parts) {
        uint32_t size;
        if (buffer.size() < at + sizeof size) return;
        std::memcpy(&size, buffer.data() + at, sizeof size);
        at += sizeof size;
        if (buffer.size() < at + size) return;
        part = buffer.substr(at, size);
        at += size;
      }
      char tag = buffer[0];
      buffer.erase(0, at);
      if (tag == 'S') ready = true;
      if (tag == 'B') begun[parts[0]] = parts[1];
      if (tag == 'D') done[parts[0]] = parts[1];
      if (tag == 'b') begun[parts[0]] = std::nullopt;
      if (tag == 'd') done[parts[0]] = std::nullopt;
    }
  }

  /// What `key` may hold after the kill: its last completed write (or, with none this round,
  /// `before`), or the write in flight when the kill came.
  std::vector<Value> LastTwoWrites(const std::string& key, const Value& before) const {
    auto d = done.find(key);
    std::vector<Value> allowed{d != done.end() ? d->second : before};
    if (auto b = begun.find(key); b != begun.end()) allowed.push_back(b->second);
    return allowed;
  }
  bool IsOneOfLastTwoWrites(const std::string& key, const Value& before, const Value& now) const {
    auto allowed = LastTwoWrites(key, before);
    return std::find(allowed.begin(), allowed.end(), now) != allowed.end();
  }
};

using KillClock = std::chrono::steady_clock;

/// Forks a child that runs `child` with the write end of a pipe (it must never return: it ends
/// by `_exit` or the kill), reads its reports into `reports` and kills it once the time
/// `killAt(reports)` returns has come (first asked right after the fork, again after each
/// read); then waits for it and
/// reads what is left. Fails when the child ended by itself.
inline void RunAndKill(const std::function<void(int fd)>& child,
                       const std::function<KillClock::time_point(const StoreReports&)>& killAt,
                       StoreReports& reports) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    close(fds[0]);
    child(fds[1]);
    _exit(2);
  }
  close(fds[1]);
  char chunk[65536];
  while (KillClock::now() < killAt(reports)) {
    pollfd p{fds[0], POLLIN, 0};
    if (poll(&p, 1, 1) > 0) {
      ssize_t n = read(fds[0], chunk, sizeof chunk);
      if (n <= 0) break;
      reports.Feed(chunk, static_cast<size_t>(n));
    }
  }
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  for (ssize_t n; (n = read(fds[0], chunk, sizeof chunk)) > 0;)
    reports.Feed(chunk, static_cast<size_t>(n));
  close(fds[0]);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself with " << WEXITSTATUS(status);
}

/// A kill time a random `delay` after the first moment `started(reports)` holds, or `giveUp`
/// while it does not.
inline std::function<KillClock::time_point(const StoreReports&)> KillAfter(
    std::function<bool(const StoreReports&)> started, KillClock::duration delay,
    KillClock::time_point giveUp) {
  auto at = std::make_shared<std::optional<KillClock::time_point>>();
  return [=](const StoreReports& reports) {
    if (!*at && started(reports)) *at = KillClock::now() + delay;
    return *at ? **at : giveUp;
  };
}

/// The profile on the main store reads without a fault, and as `text` when one is stored.
inline void ExpectProfileReadsAs(const std::optional<std::string>& text) {
  LogCapture log;
  UserUtils::unreadableText.reset();
  auto user = UserUtils::ReadProfileFromDevice();
  EXPECT_FALSE(UserUtils::unreadableText.has_value());
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
  if (text) {
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(user->SerializeText(), *text);
  }
}

/// Copies a store's database file `db` (with its write-ahead log when there is one) into
/// `folder` under `name`: what a new run would open if the process were killed now.
inline void CopyStoreFiles(const std::filesystem::path& db, const std::filesystem::path& folder,
                           const std::string& name) {
  namespace fs = std::filesystem;
  fs::create_directories(folder);
  for (const char* suffix : {"", "-wal"})
    if (fs::exists(db.string() + suffix))
      fs::copy_file(db.string() + suffix, (folder / name).string() + suffix);
}

}  // namespace chipfall::test
