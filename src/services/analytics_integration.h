// The interface of an analytics back-end, and the table of back-end classes.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace chipfall {

class Config;

/// One analytics back-end. Every event reaches it in one of five forms.
class IAnalyticsIntegration {
 public:
  using Segmentation = std::map<std::string, std::string>;
  virtual ~IAnalyticsIntegration() = default;

  virtual void Configure(Config& config) {}
  virtual void Initialize() {}
  virtual std::string GetName() = 0;

  virtual void Event(const std::string& name) = 0;
  virtual void Event(const std::string& name, float sum) = 0;
  virtual void Event(const std::string& name, const Segmentation& segmentation) = 0;
  /// The key forms turn "Key:value" texts into the map form (KeysToSementation).
  virtual void Event(const std::string& name, const std::vector<std::string>& keys) {
    Event(name, KeysToSementation(keys));
  }
  virtual void Event(const std::string& name, float sum, const std::vector<std::string>& keys) {
    Event(name, sum, KeysToSementation(keys));
  }
  /// The sum with a map; by default the map form alone.
  virtual void Event(const std::string& name, float sum, const Segmentation& segmentation) {
    Event(name, segmentation);
  }

  /// "Key:value" texts as a map: each is split at its first ":" only (the value keeps any
  /// later colons); a text without ":" is a key with an empty value. A later key replaces an
  /// earlier one of the same name.
  static Segmentation KeysToSementation(const std::vector<std::string>& keys);
};

/// Analytics back-ends by class name, so the scene configuration can choose them.
class AnalyticsIntegrations {
 public:
  using Maker = std::function<std::unique_ptr<IAnalyticsIntegration>()>;
  static void Register(std::string name, Maker maker);
  static std::unique_ptr<IAnalyticsIntegration> Make(std::string_view name);
  static std::vector<std::string> Names();
};

}  // namespace chipfall
