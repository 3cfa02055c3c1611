// An analytics back-end that appends one JSON line per event to a file in the data folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "services/analytics_integration.h"

namespace chipfall {

/// Writes each event as one line {"time":ms,"event":name[,"sum":s][,"keys":{...}]} to `file`
/// in the data folder. When a line would take the file past `maxBytes`, the file is renamed to
/// `file`.1 (replacing an older one) and a new file is started, so at most about twice the
/// limit is kept. Without a data folder (headless tools, tests without one) nothing is written.
class JsonLinesAnalytics : public IAnalyticsIntegration {
 public:
  /// The folder the file lives in; set by the wiring (empty: the back-end writes nothing).
  static inline thread_local std::filesystem::path dataFolder;

  /// A plain file name inside the data folder.
  std::string file = "analytics.jsonl";
  /// Size at which the file is rotated, bytes.
  int maxBytes = 1 << 20;

  void Configure(Config& config) override;
  void Initialize() override;
  std::string GetName() override { return "JsonLines"; }

  void Event(const std::string& name) override;
  void Event(const std::string& name, float sum) override;
  void Event(const std::string& name, const Segmentation& segmentation) override;
  void Event(const std::string& name, float sum, const Segmentation& segmentation) override;

  /// The file written now (empty without a data folder).
  std::filesystem::path path() const { return path_; }

 private:
  void Write(const std::string& name, const float* sum, const Segmentation* segmentation);

  std::filesystem::path path_;
  bool failed_ = false;
};

}  // namespace chipfall
