// The game log: info, warning, error and exception messages, with listeners.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace chipfall {

enum class LogLevel { Info = 0, Warning = 1, Error = 2, Exception = 3 };

/// Name of a level as printed: "info", "warning", "error", "exception".
const char* LogLevelName(LogLevel level);

/// Per-thread log. Messages go to every listener in the order they were added; with no
/// listener, warnings and worse are printed to stderr (the default sink), unless muted.
class Log {
 public:
  using Listener = std::function<void(LogLevel, const std::string&)>;

  static void Info(std::string_view message);
  static void Warning(std::string_view message);
  static void Error(std::string_view message);
  static void Exception(std::string_view message);
  static void Write(LogLevel level, std::string_view message);

  /// Adds a listener; returns a token for RemoveListener.
  static int AddListener(Listener listener);
  static void RemoveListener(int token);
  /// When set, the default stderr sink is silent (listeners still hear everything).
  static void MuteDefaultSink(bool mute);
  /// Lowest level the default stderr sink prints (Warning unless changed).
  static void SetDefaultSinkLevel(LogLevel level);
};

/// Collects messages while it lives (tests, `chipfall check`).
class LogCapture {
 public:
  struct Entry {
    LogLevel level;
    std::string message;
  };
  explicit LogCapture(bool muteDefault = true);
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<Entry>& entries() const { return entries_; }
  /// True when some entry of at least `level` contains `needle`.
  bool Contains(std::string_view needle, LogLevel level = LogLevel::Info) const;
  size_t Count(LogLevel level) const;
  void Clear() { entries_.clear(); }

 private:
  std::vector<Entry> entries_;
  int token_;
  bool restoreMute_;
};

}  // namespace chipfall
