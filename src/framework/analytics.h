// TEMPORARY: replaced by the presentation branch. Analytics events with listeners.
#pragma once
#include <optional>
#include <string>
#include <vector>
namespace chipfall {
class Analytics {
 public:
  static void Event(const std::string& name, const std::vector<std::string>& keys = {},
                    std::optional<double> value = {}) {}
};
}  // namespace chipfall
