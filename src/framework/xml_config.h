// Reads template and manager settings from the attributes and children of an XML element.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "framework/config.h"
#include "platform/xml.h"

namespace chipfall {

/// A Config that reads an element; problems are collected as "FILE:LINE: message" lines.
class XmlConfigReader : public Config {
 public:
  /// `what` names the thing being read in messages (for example: template "SimpleChip").
  XmlConfigReader(pugi::xml_node node, const XmlDocument& doc, std::string what,
                  std::vector<std::string>& errors, std::set<std::string> reserved = {});

  bool Has(std::string_view name) override;
  void Value(std::string_view name, int& v) override;
  void Value(std::string_view name, float& v) override;
  void Value(std::string_view name, bool& v) override;
  void Value(std::string_view name, std::string& v) override;
  void Value(std::string_view name, TemplateRef& v) override;
  void ForEachChild(std::string_view element, const std::function<void(Config&)>& each) override;
  void Fail(std::string_view message) override;
  std::string Where() override;
  /// Reports attributes and children that no setting asked for.
  void Finish();

  /// Template references read, with where they were read (checked once all files are loaded).
  struct Reference {
    std::string name;
    std::string where;
    std::string what;
  };
  static std::vector<Reference>& references();

 private:
  pugi::xml_attribute Attr(std::string_view name);
  void Bad(std::string_view name, const char* value, const char* expected);

  pugi::xml_node node_;
  const XmlDocument& doc_;
  std::string what_;
  std::vector<std::string>& errors_;
  std::set<std::string> used_;
  std::set<std::string> usedChildren_;
};

/// Number parsing shared by the content and level readers: the whole text must be the number.
bool ParseIntText(std::string_view text, int& out);
bool ParseFloatText(std::string_view text, float& out);

}  // namespace chipfall
