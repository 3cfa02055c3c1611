// The JSON-lines analytics file: one line per event, rotated at a size limit.
#include "services/json_lines_analytics.h"

#include <chrono>
#include <fstream>

#include "framework/config.h"
#include "framework/json.h"
#include "platform/class_reset.h"
#include "platform/log.h"

namespace chipfall {
namespace {

// Turns each analytics event into one JSON object on its own line and appends it to a file, moving
// that file aside before it grows too large. Configure settles the name and limit, Initialize
// fixes the path from the per-thread data folder, and the Event forms all go through Write,
// passing null for the parts an event lacks. While the path is empty, Write returns at once.
bool IsPlainFileName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (char c : name)
    if (c == '/' || c == '\\' || c == '\0') return false;
  return true;
}

}  // namespace

void JsonLinesAnalytics::Configure(Config& c) {
  c.Value("file", file);
  c.Value("maxBytes", maxBytes);
  // The file stays inside the data folder: no folders, no way up.
  if (!IsPlainFileName(file)) {
    c.Fail("\"file\" must be a plain file name inside the data folder: \"" + file + "\"");
    file = "analytics.jsonl";
  }
  if (maxBytes < 1024) {
    c.Fail("\"maxBytes\" must be at least 1024");
    maxBytes = 1024;
  }
}

void JsonLinesAnalytics::Initialize() {
  // A repeated Initialize lets writing resume after an earlier failure.
  failed_ = false;
  path_.clear();
  if (dataFolder.empty()) return;
  std::error_code ec;
  // The error code is not examined here: a folder that could not be created shows up as a failed
  // write in Write.
  std::filesystem::create_directories(dataFolder, ec);
  path_ = dataFolder / file;
}

void JsonLinesAnalytics::Event(const std::string& name) {
  Write(name, nullptr, nullptr);
}
void JsonLinesAnalytics::Event(const std::string& name, float sum) {
  Write(name, &sum, nullptr);
}
void JsonLinesAnalytics::Event(const std::string& name, const Segmentation& segmentation) {
  Write(name, nullptr, &segmentation);
}
void JsonLinesAnalytics::Event(const std::string& name, float sum,
                               const Segmentation& segmentation) {
  Write(name, &sum, &segmentation);
}

void JsonLinesAnalytics::Write(const std::string& name, const float* sum,
                               const Segmentation* segmentation) {
  if (path_.empty() || failed_) return;
  JsonMap line;
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                std::chrono::system_clock::now().time_since_epoch())
                .count();
  line.Set("time", JsonValue(static_cast<int64_t>(ms)));
  line.Set("event", JsonValue(name));
  // The pointer, not the number, says whether there is a sum, so a sum of 0 is still written.
  if (sum) line.Set("sum", JsonValue(static_cast<double>(*sum)));
  if (segmentation) {
    JsonMap keys;
    for (const auto& [k, v] : *segmentation) keys.Set(k, JsonValue(v));
    line.Set("keys", JsonValue(std::move(keys)));
  }
  std::string text = JSONUtility::Serialize(JsonValue(std::move(line)));
  text += '\n';

  std::error_code ec;
  auto size = std::filesystem::file_size(path_, ec);
  // A file that does not exist yet sets the error code and skips rotation. With a limit of 1024
  // and 1000 bytes in the file, a 24-byte line is still appended, while a 25-byte line rotates
  // first. An overlong line still goes into an empty file.
  if (!ec && size > 0 && size + text.size() > static_cast<uintmax_t>(maxBytes)) {
    std::filesystem::path old = path_;
    old += ".1";
    std::filesystem::rename(path_, old, ec);
    if (ec)
      Log::Warning("Analytics file \"" + path_.string() + "\" cannot be rotated: " + ec.message());
  }
  // Opened afresh for each event, so this object holds no open handle during the rename. Binary
  // mode keeps the newline one byte, matching the size counted above.
  std::ofstream out(path_, std::ios::binary | std::ios::app);
  out << text;
  out.flush();
  if (!out) {
    // Reported once; the game plays on without analytics.
    failed_ = true;
    Log::Warning("Analytics file \"" + path_.string() + "\" cannot be written; events are dropped");
  }
}

namespace {
// Instances keep the path they already worked out until their next Initialize.
const ClassReset::Registrar kReset{"JsonLinesAnalytics.dataFolder", ResetWhen::NewWorld,
                                   reset_order::kFacts,
                                   [] { JsonLinesAnalytics::dataFolder.clear(); }};
}  // namespace

}  // namespace chipfall
