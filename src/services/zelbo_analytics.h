// The analytics manager: forwards every game event, and the game's errors, to the back-ends.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/analytics.h"
#include "framework/singleton.h"
#include "services/analytics_integration.h"

namespace chipfall {

class Config;

/// Hears every event of `Analytics` and makes the same call on each back-end, in configuration
/// order (<ZelboAnalytics log="1"><backend class="..."/></ZelboAnalytics>). Messages of the log of
/// kind error or exception become events "Error" / "Exception" with the keys "Condition:",
/// "Stack Trace:" and "Version:".
class ZelboAnalytics : public SingletonAssistant<ZelboAnalytics> {
 public:
  /// When false no event reaches any back-end.
  bool log = true;
  std::vector<std::unique_ptr<IAnalyticsIntegration>> integrations;

  ZelboAnalytics();
  ~ZelboAnalytics() override;

  /// Reads `log` and one <backend class="..."> per back-end (its settings beside the class).
  void Configure(Config& config);
  std::vector<std::string> LoadScene(std::string_view resource = "services");
  /// Initialises the back-ends and starts listening to events and to the log.
  void Start();

  /// The five forms; each records the event through `Analytics`, which forwards it here.
  static void Event(const std::string& name);
  static void Event(const std::string& name, float sum);
  static void Event(const std::string& name, const IAnalyticsIntegration::Segmentation& keys);
  static void Event(const std::string& name, const std::vector<std::string>& keys);
  static void Event(const std::string& name, float sum, const std::vector<std::string>& keys);

  /// Hands one recorded event to every back-end.
  void Forward(const AnalyticsRecord& record);

 private:
  int logToken_ = 0;
  bool forwarding_ = false;
};

}  // namespace chipfall
