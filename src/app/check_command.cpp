// `chipfall check`: validates content folders, template files, levels and language files.
#include "app/check_command.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string_view>

#include "framework/content.h"
#include "framework/utf8.h"
#include "platform/resources.h"
#include "platform/text_file.h"
#include "platform/xml.h"

namespace chipfall {
namespace {

namespace fs = std::filesystem;

bool IsHidden(const fs::path& p) {
  std::string name = p.filename().string();
  return !name.empty() && name[0] == '.';
}

bool IsContentFolder(const fs::path& dir) {
  std::error_code ec;
  return fs::is_directory(dir / "Levels", ec) || fs::is_directory(dir / "Languages", ec);
}

/// Entries of a folder, sorted by path; hidden ones left out.
std::vector<fs::path> SortedEntries(const fs::path& dir, std::vector<std::string>& problems) {
  std::vector<fs::path> entries;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
    if (!IsHidden(it->path())) entries.push_back(it->path());
  if (ec) problems.push_back(dir.string() + ": cannot read the folder: " + ec.message());
  std::sort(entries.begin(), entries.end());
  return entries;
}

/// Only regular files are read, up to the content file limit; a FIFO, a device or a huge file
/// is reported instead of hanging the check.
std::optional<std::string> ReadFile(const fs::path& path, std::vector<std::string>& problems) {
  std::string why;
  auto text = ReadRegularFile(path, kMaxContentFileBytes, &why);
  if (!text) problems.push_back(path.string() + ": the file " + why);
  return text;
}

/// The template files of a content folder (XML files directly in it whose root is <content>),
/// sorted by name.
std::vector<fs::path> TemplateFilesOf(const fs::path& dir) {
  std::vector<fs::path> files;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path& p = it->path();
    if (IsHidden(p) || p.extension() != ".xml" || !fs::is_regular_file(p, ec)) continue;
    auto text = ReadRegularFile(p, kMaxContentFileBytes, nullptr);
    if (!text) continue;
    pugi::xml_document doc;
    if (doc.load_buffer(text->data(), text->size()) &&
        std::string_view(doc.document_element().name()) == "content")
      files.push_back(p);
  }
  std::sort(files.begin(), files.end());
  return files;
}

/// A folder that carries a level file's name is a slip of the designer's, not a level folder.
bool NamedLikeAFile(const fs::path& dir) {
  return dir.extension() == ".xml";
}

/// The nearest folder above `path` (or `path` itself) that is a content folder.
std::optional<fs::path> ContentRootOf(const fs::path& path) {
  std::error_code ec;
  fs::path p = fs::absolute(path, ec);
  if (ec) return std::nullopt;
  for (p = p.parent_path(); !p.empty(); p = p.parent_path()) {
    if (IsContentFolder(p)) return p;
    if (p == p.root_path()) break;
  }
  return std::nullopt;
}

/// The first folder name of `path` below `root` ("Levels" for root/Levels/x.xml).
std::string TopFolderBelow(const fs::path& root, const fs::path& path) {
  std::error_code ec;
  fs::path rel = fs::relative(fs::absolute(path, ec), fs::absolute(root, ec), ec);
  if (ec || rel.empty()) return {};
  auto it = rel.begin();
  std::string first = it->string();
  return ++it == rel.end() ? std::string() : first;
}

class Checker {
 public:
  Checker(const CheckHooks& hooks, fs::path fallbackRoot)
      : hooks_(hooks), fallbackRoot_(std::move(fallbackRoot)), previous_(Content::main) {}
  ~Checker() {
    registry_.reset();
    Content::main = previous_;
  }

  void CheckPath(const std::string& given) {
    fs::path p(given);
    std::error_code ec;
    if (fs::is_directory(p, ec)) {
      if (NamedLikeAFile(p))
        problems_.push_back(given + ": the file is a folder, not a regular file");
      else
        CheckFolder(p);
    } else if (fs::exists(fs::symlink_status(p, ec)) || fs::exists(p, ec)) {
      CheckFile(p);
    } else {
      problems_.push_back(given + ": no such file or folder");
    }
  }

  /// Language files of one folder must know the same keys: a text missing from one of them
  /// shows its key on screen to the players of that language.
  void CompareLanguages() {
    for (const auto& [folder, files] : languageKeys_) {
      if (files.size() < 2) continue;
      for (const LanguageKeys& have : files)
        for (const auto& [key, where] : have.keys)
          for (const LanguageKeys& other : files)
            if (&other != &have && !other.keys.count(key))
              problems_.push_back(where + ": the key \"" + key + "\" is missing from " +
                                  other.file.string());
    }
  }

  const std::vector<std::string>& problems() const { return problems_; }
  const std::vector<std::string>& notes() const { return notes_; }

 private:
  void CheckFolder(const fs::path& dir) {
    if (IsContentFolder(dir)) {
      CheckContentFolder(dir);
      return;
    }
    std::string name = dir.filename().string();
    bool allFiles = name == "Levels" || name == "Languages";
    for (const fs::path& e : SortedEntries(dir, problems_)) {
      std::error_code ec;
      if (fs::is_directory(e, ec)) {
        if (NamedLikeAFile(e))
          problems_.push_back(e.string() + ": the file is a folder, not a regular file");
        else
          CheckFolder(e);
      } else if (allFiles || e.extension() == ".xml") {
        // Anything else in a level folder (a FIFO, a link to a device) is reported, not read.
        CheckFile(e);
      }
    }
  }

  /// Every file below `dir` (hidden ones left out), sorted within each folder.
  void Walk(const fs::path& dir, std::vector<fs::path>& files) {
    for (const fs::path& e : SortedEntries(dir, problems_)) {
      std::error_code ec;
      if (fs::is_directory(e, ec)) {
        if (NamedLikeAFile(e))
          problems_.push_back(e.string() + ": the file is a folder, not a regular file");
        else
          Walk(e, files);
      } else {
        files.push_back(e);  // not a regular file: reading it says so
      }
    }
  }

  void CheckContentFolder(const fs::path& root) {
    LoadRegistry(root, true);
    std::vector<fs::path> levels, languages, others;
    for (const fs::path& f : SortedEntries(root, problems_)) {
      std::error_code ec;
      if (fs::is_directory(f, ec)) {
        std::string name = f.filename().string();
        Walk(f, name == "Levels" ? levels : name == "Languages" ? languages : others);
      } else if (f.extension() == ".xml") {
        CheckRootXml(f);
      }
    }
    for (const fs::path& f : levels) CheckLevel(f);
    for (const fs::path& f : languages) CheckLanguage(f);
    for (const fs::path& f : others)
      if (f.extension() == ".xml") CheckSceneFile(f, true);
  }

  /// A file directly in a content folder: template files were loaded with the registry (which
  /// also reported malformed ones); the others are scene configuration.
  void CheckRootXml(const fs::path& f) {
    std::vector<std::string> ignored;
    auto text = ReadFile(f, ignored);
    if (!text) return;
    try {
      XmlDocument doc = LoadXmlText(std::move(*text), f.string());
      if (std::string_view(doc.doc.document_element().name()) != "content") RunSceneHook(doc);
    } catch (const XmlError&) {
      // Already reported by the registry load.
    }
  }

  void CheckFile(const fs::path& f) {
    std::optional<fs::path> root = ContentRootOf(f);
    std::string top = root ? TopFolderBelow(*root, f) : std::string();
    std::string parent = f.parent_path().filename().string();
    if (top == "Levels" || (!root && parent == "Levels")) return CheckLevel(f);
    if (top == "Languages" || (!root && parent == "Languages")) return CheckLanguage(f);

    auto text = ReadFile(f, problems_);
    if (!text) return;
    XmlDocument doc;
    try {
      doc = LoadXmlText(std::move(*text), f.string());
    } catch (const XmlError& e) {
      problems_.push_back(e.what());
      return;
    }
    pugi::xml_node element = doc.doc.document_element();
    if (std::string_view(element.name()) == "content") return CheckTemplateFile(f, doc, root);
    // A <level> is a level even when it lacks its slots: the level check says what is missing.
    if (std::string_view(element.name()) == "level" || element.child("slots")) return CheckLevel(f);
    RunSceneHook(doc);
  }

  /// One template file on its own: the other template files of its content folder are loaded
  /// first (their own problems are not this file's), then this one.
  void CheckTemplateFile(const fs::path& f, const XmlDocument& doc,
                         const std::optional<fs::path>& root) {
    registry_.reset();
    registryRoot_.reset();
    registry_ = std::make_unique<Content>();
    if (root) {
      std::error_code ec;
      for (const fs::path& other : SortedEntries(*root, problems_)) {
        if (other.extension() != ".xml" || fs::equivalent(other, f, ec)) continue;
        try {
          XmlDocument o = LoadXmlFile(other);
          if (std::string_view(o.doc.document_element().name()) == "content")
            registry_->LoadDocument(o);
        } catch (const XmlError&) {
        }
      }
    }
    auto found = registry_->LoadDocument(doc);
    problems_.insert(problems_.end(), found.begin(), found.end());
    std::string prefix = doc.source + ":";
    for (const std::string& p : registry_->CheckReferences())
      if (p.compare(0, prefix.size(), prefix) == 0) problems_.push_back(p);
    registry_.reset();
  }

  void CheckLevel(const fs::path& f) {
    std::optional<fs::path> root = ContentRootOf(f);
    if (root && !TemplateFilesOf(*root).empty()) {
      LoadRegistry(*root, false);
    } else {
      // A level outside a content folder, or in one without templates of its own, is checked
      // against the game's content; the note says which template files that was.
      fs::path fallback = fallbackRoot_.empty() ? Resources::Root() : fallbackRoot_;
      LoadRegistry(fallback, false);
      std::string files;
      for (const fs::path& t : TemplateFilesOf(fallback))
        files += (files.empty() ? "" : ", ") + t.string();
      notes_.push_back(f.string() + ": note: " +
                       (root ? root->string() + " has no template files"
                             : std::string("not inside a content folder")) +
                       "; checked against the templates " +
                       (files.empty() ? std::string("(none found)") : files));
    }
    auto text = ReadFile(f, problems_);
    if (!text) return;
    auto found = CheckLevelText(*text, f.string(), hooks_.level);
    problems_.insert(problems_.end(), found.begin(), found.end());
    if (hooks_.checkLevelDocument) {
      try {
        XmlDocument doc = LoadXmlText(*text, f.string());
        auto more = hooks_.checkLevelDocument(doc);
        problems_.insert(problems_.end(), more.begin(), more.end());
      } catch (const XmlError&) {
        // Already reported by the level check.
      }
    }
  }

  void CheckLanguage(const fs::path& f) {
    auto text = ReadFile(f, problems_);
    if (!text) return;
    try {
      XmlDocument doc = LoadXmlText(std::move(*text), f.string());
      std::error_code ec;
      fs::path folder = fs::weakly_canonical(fs::absolute(f, ec).parent_path(), ec);
      auto& files = languageKeys_[folder];
      for (const LanguageKeys& seen : files)
        if (seen.file == f) return;  // named twice on the command line
      LanguageKeys& keys = files.emplace_back(LanguageKeys{f, {}});
      for (pugi::xml_node c : doc.doc.document_element().children()) {
        if (c.type() != pugi::node_element) continue;
        if (std::string_view(c.name()) != "phrase") {
          problems_.push_back(doc.Where(c) + ": unknown element <" + c.name() +
                              "> (expected <phrase>)");
          continue;
        }
        size_t count = 0;
        for (pugi::xml_attribute a = c.first_attribute(); a; a = a.next_attribute()) ++count;
        if (count < 2)
          problems_.push_back(doc.Where(c) +
                              ": a phrase needs two attributes, its key and its text");
        // A phrase without its text still names its key: that is reported once, above.
        pugi::xml_attribute k = c.attribute("key");
        if (!k && count >= 2) k = c.first_attribute();
        if (!k) continue;
        std::string key = k.value();
        auto [at, fresh] = keys.keys.emplace(key, doc.Where(c));
        if (!fresh)
          problems_.push_back(doc.Where(c) + ": the key \"" + key + "\" is given twice (first at " +
                              at->second + ")");
      }
    } catch (const XmlError& e) {
      problems_.push_back(e.what());
    }
  }

  void CheckSceneFile(const fs::path& f, bool reportXml) {
    auto text = ReadFile(f, problems_);
    if (!text) return;
    try {
      XmlDocument doc = LoadXmlText(std::move(*text), f.string());
      RunSceneHook(doc);
    } catch (const XmlError& e) {
      if (reportXml) problems_.push_back(e.what());
    }
  }

  void RunSceneHook(const XmlDocument& doc) {
    if (!hooks_.checkSceneFile) return;
    auto found = hooks_.checkSceneFile(doc);
    problems_.insert(problems_.end(), found.begin(), found.end());
  }

  /// Makes a fresh registry from the template files of `root` (the current one is kept when it
  /// was loaded from the same folder for levels alone).
  void LoadRegistry(const fs::path& root, bool report) {
    std::error_code ec;
    fs::path key = fs::weakly_canonical(root, ec);
    if (ec) key = root;
    if (!report && registry_ && registryRoot_ && *registryRoot_ == key) return;
    registry_.reset();
    registry_ = std::make_unique<Content>();
    registryRoot_ = key;
    std::vector<std::string> found;
    if (fs::is_directory(root, ec)) found = registry_->LoadFolder(root.string());
    if (report) problems_.insert(problems_.end(), found.begin(), found.end());
  }

  const CheckHooks& hooks_;
  fs::path fallbackRoot_;
  Content* previous_;
  std::unique_ptr<Content> registry_;
  std::optional<fs::path> registryRoot_;
  std::vector<std::string> problems_;
  std::vector<std::string> notes_;
  /// The keys of each language file checked, by folder, in the order the files were read.
  struct LanguageKeys {
    fs::path file;
    std::map<std::string, std::string> keys;  // key -> where it is defined
  };
  std::map<fs::path, std::vector<LanguageKeys>> languageKeys_;
};

}  // namespace

int RunCheck(const std::vector<std::string>& paths, std::ostream& out, const CheckHooks& hooks,
             const std::filesystem::path& fallbackRoot) {
  std::vector<std::string> problems, notes;
  {
    Checker checker(hooks, fallbackRoot);
    for (const std::string& p : paths) checker.CheckPath(p);
    checker.CompareLanguages();
    problems = checker.problems();
    notes = checker.notes();
  }
  // Paths and values may hold bytes that are not UTF-8: they are shown escaped.
  for (const std::string& n : notes) out << EscapedText(n, 4096) << '\n';
  for (const std::string& p : problems) out << EscapedText(p, 4096) << '\n';
  return problems.empty() ? 0 : 1;
}

}  // namespace chipfall
