// Analytics events: listeners and the recent-events record.
#include "framework/analytics.h"

namespace chipfall {
namespace {

struct AnalyticsState {
  chipfall::Event<const AnalyticsRecord&> listeners;
  std::deque<AnalyticsRecord> recent;
};

AnalyticsState& S() {
  static thread_local AnalyticsState s;
  return s;
}

}  // namespace

void Analytics::Event(const std::string& name, std::vector<std::string> keys,
                      std::optional<double> value) {
  auto& s = S();
  s.recent.push_back({name, std::move(keys), value});
  while (s.recent.size() > kRecentLimit) s.recent.pop_front();
  // Listeners get a copy: one of them may record further events and grow the list.
  AnalyticsRecord record = s.recent.back();
  s.listeners.Raise(record);
}

chipfall::Event<const AnalyticsRecord&>& Analytics::listeners() {
  return S().listeners;
}

const std::deque<AnalyticsRecord>& Analytics::recent() {
  return S().recent;
}

const AnalyticsRecord* Analytics::Last(const std::string& name) {
  auto& r = S().recent;
  for (auto it = r.rbegin(); it != r.rend(); ++it)
    if (it->name == name) return &*it;
  return nullptr;
}

void Analytics::ClearRecent() {
  S().recent.clear();
}

}  // namespace chipfall
