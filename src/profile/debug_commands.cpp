// The per-thread registry of developer commands.
#include "profile/debug_commands.h"

namespace chipfall {

void DebugCommands::Register(std::string name, std::function<void()> action,
                             std::function<bool()> available) {
  // Keeps the two lists equally long, so the index found below is valid in both.
  available_.resize(commands.size());
  for (size_t i = 0; i < commands.size(); ++i)
    if (commands[i].first == name) {
      // Replacing in place keeps the command's position in the overlay's list.
      commands[i].second = std::move(action);
      available_[i] = std::move(available);
      return;
    }
  commands.emplace_back(std::move(name), std::move(action));
  available_.push_back(std::move(available));
}

// An empty predicate counts as available; an unknown name does not.
bool DebugCommands::Available(std::string_view name) {
  for (size_t i = 0; i < commands.size(); ++i)
    if (commands[i].first == name)
      return i >= available_.size() || !available_[i] || available_[i]();
  return false;
}

// Availability is not checked here, so a caller that cares must ask Available first. The result
// says that the name was found, even when its action is empty.
bool DebugCommands::Run(std::string_view name) {
  for (auto& c : commands)
    if (c.first == name) {
      auto action = c.second;  // the command may register others
      if (action) action();
      return true;
    }
  return false;
}

// Refers to the calling thread's live list; registering or clearing commands can invalidate
// iterators into it.
const std::vector<DebugCommands::Command>& DebugCommands::All() {
  return commands;
}

void DebugCommands::Clear() {
  commands.clear();
  available_.clear();
}

}  // namespace chipfall
