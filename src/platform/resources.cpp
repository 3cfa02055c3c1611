// Text resources read from the content folder (level and language files).
#include "platform/resources.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>
#include <utility>

#include "platform/log.h"
#include "platform/text_file.h"

namespace chipfall {
namespace {

// Finds the content root and reads text files below it. Load and LoadAll first check the requested
// path as text, then join it to Root() and read through ReadFile, which logs a failure and returns
// nothing. The optional here is the root set for the calling thread; while it is unset, Root()
// works out the default on each call.
std::optional<std::filesystem::path>& RootOverride() {
  static thread_local std::optional<std::filesystem::path> root;
  return root;
}

/// A path relative to the root that stays inside it (checked on the text, not the disk).
bool StaysInside(const std::filesystem::path& relative) {
  // Joining an absolute path would replace the root instead of extending it. An empty path is
  // refused too.
  if (relative.empty() || relative.has_root_path()) return false;
  // Whole parts are compared: "a..b" passes, "a/../b" does not, even though it would end up
  // inside.
  return std::none_of(relative.begin(), relative.end(),
                      [](const std::filesystem::path& part) { return part == ".."; });
}

std::optional<TextResource> ReadFile(const std::filesystem::path& file) {
  std::string why;
  auto text = ReadRegularFile(file, kMaxContentFileBytes, &why);
  if (!text) {
    Log::Error("resource " + file.string() + ": the file " + why);
    return std::nullopt;
  }
  return TextResource{file.stem().string(), file.string(), std::move(*text)};
}

bool IsRegularFile(const std::filesystem::path& file) {
  // With an error code the query does not throw; a path that cannot be examined counts as no
  // regular file.
  std::error_code ec;
  return std::filesystem::is_regular_file(file, ec);
}

}  // namespace

std::filesystem::path Resources::SetRoot(std::filesystem::path root) {
  // Empty stands for "no override", so handing the returned path back to SetRoot restores either
  // state.
  std::filesystem::path previous = RootOverride().value_or(std::filesystem::path());
  if (root.empty()) {
    RootOverride().reset();
  } else {
    RootOverride() = std::move(root);
  }
  return previous;
}

std::filesystem::path Resources::Root() {
  if (RootOverride()) return *RootOverride();
  // A variable that is set but empty counts as unset.
  if (const char* env = std::getenv("CHIPFALL_CONTENT"); env != nullptr && *env != '\0') {
    return env;
  }
#ifdef CHIPFALL_SOURCE_CONTENT
  {
    std::error_code ec;
    std::filesystem::path source(CHIPFALL_SOURCE_CONTENT);
    if (std::filesystem::is_directory(source, ec)) return source;
  }
#endif
  return "content";
}

std::vector<TextResource> Resources::LoadAll(std::string_view folder) {
  std::vector<TextResource> result;
  std::filesystem::path relative(folder);
  if (!StaysInside(relative)) {
    Log::Error("resource folder '" + std::string(folder) + "' refused: it leaves the content root");
    return result;
  }
  auto dir = Root() / relative;
  std::error_code ec;
  std::vector<std::filesystem::path> files;
  for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    auto name = it->path().filename().string();
    if (name.empty() || name.front() == '.') continue;
    if (IsRegularFile(it->path())) files.push_back(it->path());
  }
  // An error part way through the listing drops the names already gathered, so callers never get a
  // partial folder listing.
  if (ec) {
    Log::Error("resource folder " + dir.string() + ": " + ec.message());
    return result;
  }
  // Directory order is unspecified. Names compare as text, so "10.xml" comes before "2.xml".
  std::sort(files.begin(), files.end(),
            [](const auto& a, const auto& b) { return a.filename() < b.filename(); });
  for (const auto& file : files) {
    // An unreadable file is left out and the rest still load.
    if (auto resource = ReadFile(file)) result.push_back(std::move(*resource));
  }
  return result;
}

std::optional<TextResource> Resources::Load(std::string_view relativePath) {
  std::filesystem::path relative(relativePath);
  if (!StaysInside(relative)) {
    Log::Error("resource '" + std::string(relativePath) + "' refused: it leaves the content root");
    return std::nullopt;
  }
  auto base = Root() / relative;
  // The exact name wins: "Levels/12" tries 12, then 12.xml, then 12.txt.
  for (const char* suffix : {"", ".xml", ".txt"}) {
    auto file = base;
    file += suffix;
    // The first existing file decides; if reading it fails, later suffixes are not tried.
    if (IsRegularFile(file)) return ReadFile(file);
  }
  return std::nullopt;
}

}  // namespace chipfall
