// Splitting event keys into the map form; the table of back-end classes.
#include "services/analytics_integration.h"

#include "services/json_lines_analytics.h"

namespace chipfall {
namespace {

// Maps class names to functions that build analytics back-ends, with the built-in one seeded on
// first use, and splits "Key:value" texts into maps. The table is shared by all threads without a
// lock, so registration must not overlap lookups elsewhere.
std::map<std::string, AnalyticsIntegrations::Maker, std::less<>>& Table() {
  // Built once (thread-safe); the built-in back-ends are always there.
  static std::map<std::string, AnalyticsIntegrations::Maker, std::less<>> table{
      {"JsonLinesAnalytics", [] { return std::make_unique<JsonLinesAnalytics>(); }},
  };
  return table;
}

}  // namespace

IAnalyticsIntegration::Segmentation IAnalyticsIntegration::KeysToSementation(
    const std::vector<std::string>& keys) {
  Segmentation out;
  for (const std::string& key : keys) {
    size_t colon = key.find(':');
    // "Level:3:hard" gives key "Level" with value "3:hard".
    if (colon == std::string::npos)
      out[key] = "";
    else
      out[key.substr(0, colon)] = key.substr(colon + 1);
  }
  return out;
}

void AnalyticsIntegrations::Register(std::string name, Maker maker) {
  // Registering a name again replaces its maker, including a built-in one.
  Table()[std::move(name)] = std::move(maker);
}

std::unique_ptr<IAnalyticsIntegration> AnalyticsIntegrations::Make(std::string_view name) {
  auto& t = Table();
  auto it = t.find(name);
  // Null marks an unknown name; ZelboAnalytics::Configure reports it.
  if (it == t.end()) return nullptr;
  return it->second();
}

std::vector<std::string> AnalyticsIntegrations::Names() {
  std::vector<std::string> out;
  for (auto& [n, m] : Table()) out.push_back(n);
  return out;
}

}  // namespace chipfall
