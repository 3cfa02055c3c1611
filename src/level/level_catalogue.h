// The checked level documents of the content in catalogue order: read once, then shared
// read-only by the games of several threads, each building only the designs it plays.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "level/level_check.h"

namespace chipfall {

class LevelDesign;

class LevelCatalogue {
 public:
  /// A level document that passed the check, and the file it came from.
  struct Entry {
    std::string text;
    std::string source;
  };

  /// Reads every document of the "Levels" folder under this thread's resource root, checks each
  /// with `hooks` against the registry in use (Content::main) and orders the good ones as the
  /// catalogue does: by stored number, file order among equal numbers.
  static std::shared_ptr<const LevelCatalogue> Read(const LevelCheckHooks& hooks);

  /// Entry i is level i + 1.
  std::vector<Entry> entries;
  /// Problems of the documents left out ("FILE:LINE: message").
  std::vector<std::string> loadErrors;
  /// One message per document left out, as the catalogue logs it.
  std::vector<std::string> leftOut;

  int count() const { return static_cast<int>(entries.size()); }
  /// The design of level `number` (1 … count), read from its document with the registry in use
  /// on this thread and numbered; none outside the catalogue.
  std::shared_ptr<LevelDesign> Build(int number) const;
};

/// The log line of a level document that the catalogue leaves out, from its problems.
std::string LeftOutMessage(const std::vector<std::string>& problems);

}  // namespace chipfall
