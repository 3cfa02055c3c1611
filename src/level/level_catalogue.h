// The checked level documents of the content in catalogue order: read once, then shared
// read-only by the games of several threads, each building only the designs it plays.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "level/level_check.h"
#include "platform/resources.h"

namespace chipfall {

class LevelDesign;

class LevelCatalogue {
 public:
  /// A level document that passed the check, and the file it came from.
  struct Entry {
    std::string text;
    std::string source;
  };

  /// What the check found in one document: its stored number when it is good.
  struct Checked {
    bool good = false;
    int number = 0;
    std::vector<std::string> problems;
  };

  /// Reads every document of the "Levels" folder under this thread's resource root, checks each
  /// with `hooks` against the registry in use (Content::main) and orders the good ones as the
  /// catalogue does: by stored number, file order among equal numbers.
  static std::shared_ptr<const LevelCatalogue> Read(const LevelCheckHooks& hooks);

  /// Read in steps, for checking the documents on several threads: the documents of the
  /// "Levels" folder under this thread's resource root, in file order …
  static std::vector<TextResource> ReadDocuments();
  /// … each checked with `hooks` against the registry in use on the checking thread …
  static Checked Check(const TextResource& document, const LevelCheckHooks& hooks);
  /// … and put in order: `checks[i]` is what the check found in `documents[i]`.
  static std::shared_ptr<const LevelCatalogue> Assemble(std::vector<TextResource> documents,
                                                        const std::vector<Checked>& checks);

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
