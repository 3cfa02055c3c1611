// The template registry and the class factory.
#include "framework/content.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <mutex>

#include "framework/xml_config.h"
#include "platform/xml.h"

namespace chipfall {
namespace {

// Keeps configured prototype objects by name and makes live objects by cloning them. Loading turns
// each <template> element into an object through the class factory, configures it from the
// element, then stores it in cItems, which owns it, and in the name map, which holds plain
// pointers into cItems. References are checked after all files are read. The factory's map is
// shared by all threads under a mutex, while the generation counter is per thread; changes to the
// registry raise it, and a TemplateRef compares it with its own number to learn that its cached
// pointer may be out of date.
std::map<std::string, ClassFactory::Maker, std::less<>>& Makers() {
  static std::map<std::string, ClassFactory::Maker, std::less<>> makers;
  return makers;
}
std::mutex& FactoryMutex() {
  static std::mutex m;
  return m;
}

// Starts above the 0 a new TemplateRef carries, so the first get() looks the name up instead of
// returning the empty cache.
thread_local uint64_t g_generation = 1;

}  // namespace

void ClassFactory::Register(const std::string& className, Maker maker) {
  std::lock_guard lock(FactoryMutex());
  Makers()[className] = std::move(maker);
}

bool ClassFactory::Has(std::string_view className) {
  std::lock_guard lock(FactoryMutex());
  return Makers().find(className) != Makers().end();
}

std::unique_ptr<ILiveContent> ClassFactory::Make(std::string_view className) {
  Maker maker;
  {
    std::lock_guard lock(FactoryMutex());
    auto it = Makers().find(className);
    if (it == Makers().end()) return nullptr;
    // Copied so that the maker runs after the lock is released; a constructor that calls back into
    // the factory would otherwise lock the same non-recursive mutex twice.
    maker = it->second;
  }
  return maker();
}

const Template* TemplateRef::get() const {
  if (name.empty()) return nullptr;
  // A failed lookup is cached as well: an unknown name gives null without another search until the
  // generation changes.
  if (generation_ != Content::generation()) {
    cache_ = Content::GetTemplate(name);
    // Read again after the lookup, because GetTemplate may run Initialize, which raises the
    // generation; a number taken earlier would already be stale.
    generation_ = Content::generation();
  }
  return cache_;
}

Content::Content() {
  g_generation++;
  // The list of references is static and outlives a registry, so entries left from an earlier one
  // would be checked against this one's names.
  XmlConfigReader::references().clear();
}
Content::~Content() {
  // Raised before the members are destroyed, so references that cached a pointer into this
  // registry look it up again.
  g_generation++;
}

uint64_t Content::generation() {
  return g_generation;
}

Template* Content::AddTemplate(std::string name, std::unique_ptr<ILiveContent> prototype,
                               std::string path) {
  auto t = std::make_unique<Template>();
  t->name = std::move(name);
  t->className = prototype ? prototype->ClassName() : "";
  t->path = std::move(path);
  t->file = "<code>";
  if (prototype) prototype->name = t->name;
  t->prototype = std::move(prototype);
  // The Template stays at this heap address when cItems grows, since the vector moves only the
  // owning pointers.
  Template* raw = t.get();
  cItems.push_back(std::move(t));
  initialized = false;
  Initialize();
  return raw;
}

void Content::Initialize() {
  // Erasing destroys templates the name map may still point to, so the map is cleared and rebuilt
  // right after.
  cItems.erase(
      std::remove_if(cItems.begin(), cItems.end(), [](auto& t) { return !t || !t->prototype; }),
      cItems.end());
  content.clear();
  for (auto& t : cItems) content.emplace(t->name, t.get());  // the first of a name wins
  initialized = true;
  g_generation++;
}

// A faulty element is reported and skipped while the rest still load, so one pass lists the
// problems of the whole document.
std::vector<std::string> Content::LoadDocument(const XmlDocument& doc) {
  std::vector<std::string> errors;
  pugi::xml_node root = doc.doc.document_element();
  if (std::string_view(root.name()) != "content") {
    errors.push_back(doc.Where(root) + ": a template file must have the root element <content>");
    return errors;
  }
  for (pugi::xml_node n : root.children()) {
    // Passes over comments and text between the elements.
    if (n.type() != pugi::node_element) continue;
    if (std::string_view(n.name()) != "template") {
      errors.push_back(doc.Where(n) + ": unknown element <" + n.name() + "> (expected <template>)");
      continue;
    }
    // pugixml gives an empty string for a missing attribute, so a missing name and an empty one
    // are refused alike below.
    std::string name = n.attribute("name").value();
    std::string cls = n.attribute("class").value();
    if (name.empty()) {
      errors.push_back(doc.Where(n) + ": a template needs a name");
      continue;
    }
    if (auto it = content.find(name); it != content.end()) {
      errors.push_back(doc.Where(n) + ": template \"" + name + "\" is registered twice (first at " +
                       it->second->Where() + ")");
      continue;
    }
    auto proto = ClassFactory::Make(cls);
    if (!proto) {
      errors.push_back(doc.Where(n) + ": template \"" + name + "\": unknown class \"" + cls + "\"");
      continue;
    }
    proto->name = name;
    XmlConfigReader reader(n, doc, "template \"" + name + "\"", errors,
                           {"name", "class", "path", "look"});
    // Bad settings land in the shared error list, but the template is registered all the same, so
    // references to it do not add errors of their own.
    proto->Configure(reader);
    reader.Finish();
    auto t = std::make_unique<Template>();
    t->name = name;
    t->className = cls;
    t->path = n.attribute("path").value();
    t->look = n.attribute("look").value();
    t->file = doc.source;
    t->line = doc.LineOf(n);
    t->prototype = std::move(proto);
    if (!t->path.empty() &&
        std::find(categories.begin(), categories.end(), t->path) == categories.end())
      categories.push_back(t->path);
    // Must come before the move on the next line, which leaves t empty.
    content.emplace(name, t.get());
    cItems.push_back(std::move(t));
  }
  // Lets references that cached null before this load find the new templates.
  g_generation++;
  return errors;
}

std::vector<std::string> Content::LoadFolder(const std::string& folder) {
  std::vector<std::string> errors;
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  for (auto& e : std::filesystem::directory_iterator(folder, ec)) {
    if (e.is_regular_file() && e.path().extension() == ".xml") files.push_back(e.path());
  }
  if (ec) errors.push_back(folder + ":0: cannot read the content folder: " + ec.message());
  // Directory order is unspecified; sorting fixes the registry order and which of two templates
  // with the same name is kept.
  std::sort(files.begin(), files.end());
  for (auto& f : files) {
    std::shared_ptr<const XmlDocument> doc;
    try {
      doc = LoadSharedXmlFile(f);
    } catch (const XmlError& e) {
      errors.push_back(e.what());
      continue;
    }
    // Other kinds of XML file may share the folder, so they are passed over without the root
    // element error LoadDocument would give.
    if (std::string_view(doc->doc.document_element().name()) != "content") continue;
    auto more = LoadDocument(*doc);
    errors.insert(errors.end(), more.begin(), more.end());
  }
  initialized = true;
  // Waits for the last file, because a template may refer to one declared in a later file.
  auto refs = CheckReferences();
  errors.insert(errors.end(), refs.begin(), refs.end());
  for (auto& t : cItems)
    if (t->prototype) t->prototype->CheckTemplate(errors);
  return errors;
}

std::vector<std::string> Content::CheckReferences() const {
  std::vector<std::string> errors;
  for (auto& r : XmlConfigReader::references()) {
    if (!content.count(r.name))
      errors.push_back(r.where + ": " + r.what + ": no template is named \"" + r.name + "\"");
  }
  return errors;
}

std::vector<const Template*> Content::Templates() {
  std::vector<const Template*> out;
  if (!main) return out;
  out.reserve(main->cItems.size());
  for (auto& t : main->cItems) out.push_back(t.get());
  return out;
}

const Template* Content::GetTemplate(std::string_view name) {
  if (!main) return nullptr;
  // Covers a cItems list filled directly, for which no name map has been built yet.
  if (!main->initialized) main->Initialize();
  auto it = main->content.find(std::string(name));
  return it == main->content.end() ? nullptr : it->second;
}

ILiveContent* Content::Make(const Template& t) {
  std::unique_ptr<ILiveContent> copy = t.prototype->Clone();
  copy->name = t.name;
  copy->original = &t;
  ILiveContent* raw = copy.get();
  // Ownership is handed over here, so the raw pointer is taken first; the name and template link
  // are already set when the object is added as live.
  SceneObject::Adopt(std::move(copy));
  ILiveContent::Add(raw);
  return raw;
}

// The caller owns the copy. An unknown name gives null here, where Emit throws.
std::unique_ptr<ILiveContent> Content::GetItem(std::string_view name) {
  const Template* t = GetTemplate(name);
  if (!t) return nullptr;
  auto copy = t->prototype->Clone();
  copy->name = t->name;
  copy->original = t;
  return copy;
}

const Template* Content::TemplateOf(const ILiveContent* object) {
  if (!object) return nullptr;
  if (object->original) return object->original;
  if (!main) return nullptr;
  // A prototype has no link to its template, so it is found by address with a linear search.
  for (auto& t : main->cItems)
    if (t->prototype.get() == object) return t.get();
  return nullptr;
}

}  // namespace chipfall
