// Text resources read from the content folder (level and language files).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace chipfall {

struct TextResource {
  /// File name without its extension ("12" for Levels/12.xml).
  std::string name;
  /// Full path of the file, for messages.
  std::string path;
  /// The file's bytes as stored.
  std::string text;
};

/// Reads text files under one root folder. The root is per thread: a thread that should not use
/// the default sets its own.
class Resources {
 public:
  /// Sets this thread's root; an empty path goes back to the default. Returns the root set
  /// before (empty: the default), so a caller can put it back.
  static std::filesystem::path SetRoot(std::filesystem::path root);
  /// The root set on this thread, else $CHIPFALL_CONTENT, else the source tree's content/ folder
  /// (when it exists), else ./content.
  static std::filesystem::path Root();

  /// Every regular file directly inside root/folder, sorted by file name. Hidden files (names
  /// starting with '.') are skipped. A missing folder gives nothing and logs an error.
  static std::vector<TextResource> LoadAll(std::string_view folder);
  /// The file root/relativePath, else with ".xml", else with ".txt" appended; nothing when none
  /// exists. Paths that are absolute or contain ".." are refused with an error in the log.
  static std::optional<TextResource> Load(std::string_view relativePath);
};

}  // namespace chipfall
