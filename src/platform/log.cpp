// The game log: per-thread listeners and the stderr default sink.
#include "platform/log.h"

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

namespace chipfall {
namespace {

// Holds the listeners and stderr settings of one thread. The four level methods go through Write,
// which prints to stderr if the sink is unmuted and the level high enough, then calls the
// listeners whether or not it printed. LogCapture is itself a listener on this state, so it hears
// only the thread that created it and must be destroyed there.
struct LogState {
  std::vector<std::pair<int, Log::Listener>> listeners;
  int nextToken = 1;
  bool muted = false;
  LogLevel sinkLevel = LogLevel::Warning;
};

LogState& State() {
  static thread_local LogState state;
  return state;
}

}  // namespace

const char* LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
    case LogLevel::Exception:
      return "exception";
  }
  return "info";
}

void Log::Info(std::string_view m) {
  Write(LogLevel::Info, m);
}
void Log::Warning(std::string_view m) {
  Write(LogLevel::Warning, m);
}
void Log::Error(std::string_view m) {
  Write(LogLevel::Error, m);
}
void Log::Exception(std::string_view m) {
  Write(LogLevel::Exception, m);
}

void Log::Write(LogLevel level, std::string_view message) {
  auto& s = State();
  // The view need not end in a null, which %s requires.
  std::string text(message);
  if (!s.muted && level >= s.sinkLevel) {
    std::fprintf(stderr, "[%s] %s\n", LogLevelName(level), text.c_str());
  }
  // A listener may add or remove listeners; work on a copy.
  auto listeners = s.listeners;
  // A listener removed during this loop still hears this message; one added hears the next.
  for (auto& [token, fn] : listeners) fn(level, text);
}

int Log::AddListener(Listener listener) {
  auto& s = State();
  int token = s.nextToken++;
  s.listeners.emplace_back(token, std::move(listener));
  return token;
}

void Log::RemoveListener(int token) {
  auto& v = State().listeners;
  // Tokens come from a rising counter, so an old one matches nobody and erases nothing.
  v.erase(std::remove_if(v.begin(), v.end(), [&](auto& p) { return p.first == token; }), v.end());
}

void Log::MuteDefaultSink(bool mute) {
  State().muted = mute;
}
void Log::SetDefaultSinkLevel(LogLevel level) {
  State().sinkLevel = level;
}

// The mute setting is saved before it is changed, so nested captures destroyed in reverse order
// bring back the outer setting.
LogCapture::LogCapture(bool muteDefault) : restoreMute_(State().muted) {
  // The listener holds this object's address, so a capture cannot be copied and must unregister
  // before it dies.
  token_ = Log::AddListener([this](LogLevel l, const std::string& m) {
    entries_.push_back({l, m});
  });
  if (muteDefault) Log::MuteDefaultSink(true);
}

LogCapture::~LogCapture() {
  Log::RemoveListener(token_);
  Log::MuteDefaultSink(restoreMute_);
}

bool LogCapture::Contains(std::string_view needle, LogLevel level) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) {
    // Matches the given level or worse, while Count takes the exact level only.
    return e.level >= level && e.message.find(needle) != std::string::npos;
  });
}

size_t LogCapture::Count(LogLevel level) const {
  return std::count_if(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return e.level == level; });
}

}  // namespace chipfall
