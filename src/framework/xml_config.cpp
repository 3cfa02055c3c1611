// Reading settings from XML elements.
#include "framework/xml_config.h"

#include <charconv>
#include <cmath>

#include "framework/content.h"
#include "platform/float_chars.h"

namespace chipfall {

// Parses numbers strictly and copies the attributes of an XML element into settings. A Value call
// notes the name it asks for and leaves the caller's default in place when the attribute is
// missing or malformed. Problems are added to the caller's error list and reading goes on, so one
// run can report several. Finish must come after the last read, since it reports whatever has not
// been asked for by then.
bool ParseIntText(std::string_view t, int& out) {
  if (t.empty()) return false;
  const char* b = t.data();
  // std::from_chars accepts no leading plus, so it is skipped here; a lone "+" leaves an empty
  // range, which fails.
  if (*b == '+') ++b;
  auto r = std::from_chars(b, t.data() + t.size(), out);
  // "12px" stops at the p and is refused, though out already holds 12; that is why Value parses
  // into a local first.
  return r.ec == std::errc() && r.ptr == t.data() + t.size();
}

bool ParseFloatText(std::string_view t, float& out) {
  if (t.empty()) return false;
  const char* b = t.data();
  if (*b == '+') ++b;
  auto r = FloatFromChars(b, t.data() + t.size(), out);
  // Text that parses to infinity or NaN is refused as well, so settings stay finite.
  return r.ec == std::errc() && r.ptr == t.data() + t.size() && std::isfinite(out);
}

XmlConfigReader::XmlConfigReader(pugi::xml_node node, const XmlDocument& doc, std::string what,
                                 std::vector<std::string>& errors, std::set<std::string> reserved)
    : node_(node), doc_(doc), what_(std::move(what)), errors_(errors), used_(std::move(reserved)) {}

// One list per thread, shared by all readers on it and growing as they read; a check must run on
// the thread that did the reading.
std::vector<XmlConfigReader::Reference>& XmlConfigReader::references() {
  static thread_local std::vector<Reference> refs;
  return refs;
}

pugi::xml_attribute XmlConfigReader::Attr(std::string_view name) {
  std::string n(name);
  used_.insert(n);
  return node_.attribute(n.c_str());
}

// Does not go through Attr, so a setting that is only tested with Has is still reported by Finish
// as unknown.
bool XmlConfigReader::Has(std::string_view name) {
  return static_cast<bool>(node_.attribute(std::string(name).c_str()));
}

void XmlConfigReader::Bad(std::string_view name, const char* value, const char* expected) {
  errors_.push_back(doc_.Where(node_) + ": " + what_ + ": setting \"" + std::string(name) +
                    "\": \"" + value + "\" is not " + expected);
}

void XmlConfigReader::Value(std::string_view name, int& v) {
  auto a = Attr(name);
  if (!a) return;
  int x;
  if (ParseIntText(a.value(), x))
    v = x;
  else
    Bad(name, a.value(), "an integer");
}

void XmlConfigReader::Value(std::string_view name, float& v) {
  auto a = Attr(name);
  if (!a) return;
  float x;
  if (ParseFloatText(a.value(), x))
    v = x;
  else
    Bad(name, a.value(), "a number");
}

void XmlConfigReader::Value(std::string_view name, bool& v) {
  auto a = Attr(name);
  if (!a) return;
  std::string_view s = a.value();
  if (s == "1" || s == "true")
    v = true;
  else if (s == "0" || s == "false")
    v = false;
  else
    Bad(name, a.value(), "a boolean (1, 0, true or false)");
}

void XmlConfigReader::Value(std::string_view name, std::string& v) {
  auto a = Attr(name);
  // An attribute that is present but empty replaces the default with an empty string.
  if (a) v = a.value();
}

void XmlConfigReader::Value(std::string_view name, TemplateRef& v) {
  auto a = Attr(name);
  if (!a) return;
  v.name = a.value();
  // An empty name clears the reference and is not recorded, so there is nothing to look up later.
  if (!v.name.empty()) references().push_back({v.name, doc_.Where(node_), what_});
}

void XmlConfigReader::ForEachChild(std::string_view element,
                                   const std::function<void(Config&)>& each) {
  std::string e(element);
  // Noted even when no such child exists. Each child gets its own reader and its own Finish, so
  // names used in the parent do not excuse unknown ones in the child.
  usedChildren_.insert(e);
  for (pugi::xml_node c : node_.children(e.c_str())) {
    XmlConfigReader child(c, doc_, what_ + " <" + e + ">", errors_);
    each(child);
    child.Finish();
  }
}

void XmlConfigReader::Fail(std::string_view message) {
  errors_.push_back(doc_.Where(node_) + ": " + what_ + ": " + std::string(message));
}

std::string XmlConfigReader::Where() {
  return doc_.Where(node_);
}

void XmlConfigReader::Finish() {
  for (pugi::xml_attribute a : node_.attributes()) {
    if (!used_.count(a.name()))
      errors_.push_back(doc_.Where(node_) + ": " + what_ + ": unknown setting \"" + a.name() +
                        "\"");
  }
  for (pugi::xml_node c : node_.children()) {
    // Comments and text between elements are nodes too and must not be reported.
    if (c.type() != pugi::node_element) continue;
    if (!usedChildren_.count(c.name()))
      errors_.push_back(doc_.Where(c) + ": " + what_ + ": unknown element <" + c.name() + ">");
  }
}

}  // namespace chipfall
