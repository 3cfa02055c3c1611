// Named analytics events: handed to listeners (the back-ends) and kept for inspection.
#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "framework/event.h"

namespace chipfall {

/// One recorded analytics event.
struct AnalyticsRecord {
  std::string name;
  /// "Key:value" texts, in the order given.
  std::vector<std::string> keys;
  /// The event's sum, when it has one.
  std::optional<double> value;
};

/// The game's analytics entry point. Nothing leaves the process from here: back-ends listen to
/// `listeners()`. The last `kRecentLimit` events of the thread are kept (tests, debug overlay).
class Analytics {
 public:
  static constexpr size_t kRecentLimit = 64;

  static void Event(const std::string& name, std::vector<std::string> keys = {},
                    std::optional<double> value = {});

  /// Called with every event, in the order listeners were added.
  static chipfall::Event<const AnalyticsRecord&>& listeners();
  /// The most recent events, oldest first.
  static const std::deque<AnalyticsRecord>& recent();
  /// The most recent event called `name`, or none.
  static const AnalyticsRecord* Last(const std::string& name);
  static void ClearRecent();
};

}  // namespace chipfall
