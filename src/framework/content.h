// The template registry: every template by unique name, the class factory, making live copies.
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "framework/cached_cast.h"
#include "framework/live_content.h"
#include "framework/singleton.h"

namespace chipfall {

struct XmlDocument;

/// A content error (wrong name or reference when making an object; a broken content file).
class ContentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// One registered template: a configured prototype object of a registered class.
struct Template {
  std::string name;
  std::string className;
  /// Authoring folder (category) of the template.
  std::string path;
  /// How the front end draws pieces made from it, when not as their class ("look" setting).
  std::string look;
  /// Where the template was declared.
  std::string file;
  int line = 0;
  std::unique_ptr<ILiveContent> prototype;

  /// The prototype as a T, or none when the template has no such component.
  template <class T>
  T* As() const {
    return CachedCast<T>(prototype.get());
  }
  template <class T>
  bool Is() const {
    return As<T>() != nullptr;
  }
  std::string Where() const { return file + ":" + std::to_string(line); }
};

/// A setting that names a template; resolved in the registry when used.
class TemplateRef {
 public:
  TemplateRef() = default;
  explicit TemplateRef(std::string n) : name(std::move(n)) {}
  std::string name;

  const Template* get() const;
  template <class T>
  T* as() const {
    const Template* t = get();
    return t ? t->As<T>() : nullptr;
  }
  explicit operator bool() const { return get() != nullptr; }

 private:
  mutable const Template* cache_ = nullptr;
  mutable uint64_t generation_ = 0;
};

/// Makes objects of the live classes by their class names. Filled once at start-up.
class ClassFactory {
 public:
  using Maker = std::function<std::unique_ptr<ILiveContent>()>;
  static void Register(const std::string& className, Maker maker);
  static bool Has(std::string_view className);
  static std::unique_ptr<ILiveContent> Make(std::string_view className);
  template <class T>
  static void Register(const std::string& className) {
    Register(className, [] { return std::make_unique<T>(); });
  }
};

/// The registry of templates (a scene-wide manager).
class Content : public SingletonAssistant<Content> {
 public:
  Content();
  ~Content() override;

  /// Templates in registry order.
  std::vector<std::unique_ptr<Template>> cItems;
  /// Authoring folders, in first-seen order.
  std::vector<std::string> categories;
  /// Name to template, built by Initialize.
  std::unordered_map<std::string, Template*> content;
  bool initialized = false;

  /// Loads every template file (root element <content>) of a folder, in file-name order;
  /// returns "FILE:LINE: message" for each problem. Templates registered twice, unknown
  /// classes, bad settings and references to unknown templates are problems.
  std::vector<std::string> LoadFolder(const std::string& folder);
  /// Loads one template document.
  std::vector<std::string> LoadDocument(const XmlDocument& doc);
  /// Builds the name map from cItems (drops entries without a prototype).
  void Initialize();
  /// Checks every template reference read so far; returns the problems.
  std::vector<std::string> CheckReferences() const;
  /// Adds a template made in code (tests); returns it.
  Template* AddTemplate(std::string name, std::unique_ptr<ILiveContent> prototype,
                        std::string path = "");

  static const Template* GetTemplate(std::string_view name);
  template <class T>
  static T* GetTemplate(std::string_view name) {
    const Template* t = GetTemplate(name);
    return t ? t->As<T>() : nullptr;
  }
  /// First template, in registry order, with a T component satisfying the condition.
  template <class T>
  static const Template* FindTemplate(const std::function<bool(T*)>& condition = {}) {
    for (const Template* t : Templates())
      if (T* c = t->As<T>(); c && (!condition || condition(c))) return t;
    return nullptr;
  }
  template <class T>
  static std::vector<const Template*> GetTemplateList(const std::function<bool(T*)>& cond = {}) {
    std::vector<const Template*> out;
    for (const Template* t : Templates())
      if (T* c = t->As<T>(); c && (!cond || cond(c))) out.push_back(t);
    return out;
  }
  /// Templates in registry order (empty without a registry).
  static std::vector<const Template*> Templates();

  /// Makes a live object from the named template; fails for an unknown name; none when the
  /// template has no T component.
  template <class T = ILiveContent>
  static T* Emit(std::string_view name) {
    static_assert(std::is_base_of_v<ILiveContent, T>,
                  "The ref type must be assignable from ILiveContent");
    const Template* t = GetTemplate(name);
    if (!t)
      throw ContentError(
          "This is a wrong name. Content manager dosn't contain anything like this.");
    return t->As<T>() ? CachedCast<T>(Make(*t)) : nullptr;
  }
  /// Makes a live object from a template (the first T template when none is given).
  template <class T = ILiveContent>
  static T* Emit(const Template* t) {
    static_assert(std::is_base_of_v<ILiveContent, T>,
                  "The ref type must be assignable from ILiveContent");
    if (!t) t = FindTemplate<T>();
    if (!t || !t->As<T>()) return nullptr;
    return CachedCast<T>(Make(*t));
  }
  /// Makes a live object like the reference: from its template when it is a live object made
  /// by the registry, or from it when it is a template's prototype.
  template <class T = ILiveContent>
  static T* EmitLike(const ILiveContent* reference) {
    static_assert(std::is_base_of_v<ILiveContent, T>,
                  "The ref type must be assignable from ILiveContent");
    if (!reference) return Emit<T>(static_cast<const Template*>(nullptr));
    const Template* t = TemplateOf(reference);
    if (!t)
      throw ContentError(
          "This is a wrong reference. Use only original references from Content manager or "
          "instances which was created by original reference.");
    return Emit<T>(t);
  }
  /// A plain copy of a template for the presentation; not registered as a live object.
  static std::unique_ptr<ILiveContent> GetItem(std::string_view name);

  /// The template of a prototype or of a live object made from one; none otherwise.
  static const Template* TemplateOf(const ILiveContent* object);
  /// Changes whenever templates are added (references re-resolve).
  static uint64_t generation();

 private:
  static ILiveContent* Make(const Template& t);
};

}  // namespace chipfall
