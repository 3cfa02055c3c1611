// Settings of templates and scene managers, read from content files through one interface.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace chipfall {

class TemplateRef;

/// What a class declares about its settings. Each class's Configure calls its base's, then
/// names its own fields; a reader fills them from a content file and reports bad values.
class Config {
 public:
  virtual ~Config() = default;

  virtual bool Has(std::string_view name) = 0;
  virtual void Value(std::string_view name, int& v) = 0;
  virtual void Value(std::string_view name, float& v) = 0;
  virtual void Value(std::string_view name, bool& v) = 0;
  virtual void Value(std::string_view name, std::string& v) = 0;
  /// A template named by its registered name.
  virtual void Value(std::string_view name, TemplateRef& v) = 0;
  /// Enumerations are stored as their integer values.
  template <class E>
  requires std::is_enum_v<E>
  void Value(std::string_view name, E& v) {
    int i = static_cast<int>(v);
    Value(name, i);
    v = static_cast<E>(i);
  }
  /// An enumeration stored by name.
  template <class E>
  void Enum(std::string_view name, E& v, std::initializer_list<std::pair<const char*, E>> names) {
    if (!Has(name)) return;
    std::string text;
    Value(name, text);
    for (auto& [n, e] : names) {
      if (text == n) {
        v = e;
        return;
      }
    }
    std::string known;
    for (auto& [n, e] : names) known += (known.empty() ? "" : ", ") + std::string(n);
    Fail("setting \"" + std::string(name) + "\": \"" + text + "\" is not one of " + known);
  }
  /// Every child element called `element`, each read by `each`.
  virtual void ForEachChild(std::string_view element, const std::function<void(Config&)>& each) = 0;
  /// Replaces `items` with one entry per child element called `element` (kept when there are
  /// none).
  template <class T, class F>
  void List(std::string_view element, std::vector<T>& items, F&& fill) {
    std::vector<T> read;
    ForEachChild(element, [&](Config& c) {
      T item{};
      fill(c, item);
      read.push_back(std::move(item));
    });
    if (!read.empty()) items = std::move(read);
  }
  /// Reports a setting the class cannot accept.
  virtual void Fail(std::string_view message) = 0;
  /// "FILE:LINE" of what is being read, for checks made once every template is loaded; empty
  /// when the settings do not come from a file.
  virtual std::string Where() { return {}; }
};

}  // namespace chipfall
