// Values the game publishes for the developer overlay, by group and key.
#pragma once

#include <map>
#include <string>

namespace chipfall {

/// Per-thread table of named values; the overlay shows them grouped.
class DebugValues {
 public:
  static void Set(const std::string& group, const std::string& key, std::string value) {
    table()[group][key] = std::move(value);
  }
  static const std::map<std::string, std::map<std::string, std::string>>& All() { return table(); }
  static void Clear() { table().clear(); }

 private:
  static std::map<std::string, std::map<std::string, std::string>>& table() {
    static thread_local std::map<std::string, std::map<std::string, std::string>> t;
    return t;
  }
};

}  // namespace chipfall
