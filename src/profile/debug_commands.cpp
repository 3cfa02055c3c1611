// The per-thread registry of developer commands.
#include "profile/debug_commands.h"

namespace chipfall {

void DebugCommands::Register(std::string name, std::function<void()> action) {
  for (auto& c : commands)
    if (c.first == name) {
      c.second = std::move(action);
      return;
    }
  commands.emplace_back(std::move(name), std::move(action));
}

bool DebugCommands::Run(std::string_view name) {
  for (auto& c : commands)
    if (c.first == name) {
      auto action = c.second;  // the command may register others
      if (action) action();
      return true;
    }
  return false;
}

const std::vector<DebugCommands::Command>& DebugCommands::All() {
  return commands;
}

void DebugCommands::Clear() {
  commands.clear();
}

}  // namespace chipfall
