// Developer commands by name, for the debug overlay to list and run.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace chipfall {

/// Per-thread list of named commands, in registration order; registering a name again
/// replaces it in place. A command may say when it can work (a level in play, say), so the
/// overlay shows it only there.
class DebugCommands {
 public:
  using Command = std::pair<std::string, std::function<void()>>;

  /// `available` tells whether the command can do anything now; none means always.
  static void Register(std::string name, std::function<void()> action,
                       std::function<bool()> available = {});
  /// Runs the command; false when there is none by that name.
  static bool Run(std::string_view name);
  static const std::vector<Command>& All();
  /// The command exists and can work now.
  static bool Available(std::string_view name);
  static void Clear();

 private:
  static inline thread_local std::vector<Command> commands;
  /// Beside `commands`, index for index.
  static inline thread_local std::vector<std::function<bool()>> available_;
};

}  // namespace chipfall
