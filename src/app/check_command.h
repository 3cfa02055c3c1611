// `chipfall check`: validates content folders, template files, levels and language files.
#pragma once

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "level/level_check.h"

namespace chipfall {

struct XmlDocument;

/// What the check cannot know itself; every hook is optional.
struct CheckHooks {
  /// Hooks for the level documents (piece names and kinds, template families).
  LevelCheckHooks level;
  /// Checks an XML file of a content folder that is neither a template, level nor language
  /// file (scene configuration); returns "FILE:LINE: message" lines.
  std::function<std::vector<std::string>(const XmlDocument& doc)> checkSceneFile;
  /// Checks what the game plays on past in a level document (a faulty dialogue action is
  /// skipped, the level still plays); returns "FILE:LINE: message" lines.
  std::function<std::vector<std::string>(const XmlDocument& doc)> checkLevelDocument;
};

/// Checks every path: a content folder (one holding Levels/ or Languages/) as a whole, another
/// folder file by file (recursively, in name order), a file by its kind. Template classes must
/// be registered in the ClassFactory beforehand. A level outside a content folder with template
/// files of its own is checked against the templates of `fallbackRoot` (empty: the game's
/// content), with a note line saying which files those were. Writes one "FILE:LINE: message"
/// line per problem to `out` (after any notes); returns 1 when there was any problem, else 0.
int RunCheck(const std::vector<std::string>& paths, std::ostream& out, const CheckHooks& hooks,
             const std::filesystem::path& fallbackRoot = {});

}  // namespace chipfall
