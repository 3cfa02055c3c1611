// Named integer values the shop's availability conditions can compare.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace chipfall {

/// The reference table: "ExtraLifes", "HasLife", "TimeIsKnown", "UnlimitedLifesSpan" and
/// "Ready Rewarded Ad", each computed when asked for.
class Reference {
 public:
  /// The named value; 0 for an unknown name.
  static int Get(std::string_view name);
  /// The table, in name order (built once on first use).
  static const std::map<std::string, std::function<int()>, std::less<>>& table();
};

}  // namespace chipfall
