// Developer commands by name, for the debug overlay to list and run.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace chipfall {

/// Per-thread list of named commands, in registration order; registering a name again
/// replaces its action in place.
class DebugCommands {
 public:
  using Command = std::pair<std::string, std::function<void()>>;

  static void Register(std::string name, std::function<void()> action);
  /// Runs the command; false when there is none by that name.
  static bool Run(std::string_view name);
  static const std::vector<Command>& All();
  static void Clear();

 private:
  static inline thread_local std::vector<Command> commands;
};

}  // namespace chipfall
