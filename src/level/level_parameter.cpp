// A named level value and its parameter element.
#include "level/level_parameter.h"

#include <cmath>
#include <limits>

#include "level/level_xml.h"

namespace chipfall {

// Turns named values into XML elements and back, rounds them to integers, and searches lists of
// them by name. Goals, extensions and pieces all read and write their settings through the list
// functions here, which differ in the element name they are given. Searches are linear and stop at
// the first match, so a repeated name stays in the list but is hidden by the earlier entry.
int LevelParameter::Int() const {
  // NaN compares false with both limits below and would reach the cast, where its conversion to
  // int is undefined.
  if (std::isnan(Float)) return 0;
  // nearbyint follows the default rounding mode: to nearest, halves to even.
  double r = std::nearbyint(static_cast<double>(Float));
  // Clamping has to come before the cast, which is undefined outside the int range; a value of 3e9
  // gives 2147483647.
  if (r <= static_cast<double>(std::numeric_limits<int>::min()))
    return std::numeric_limits<int>::min();
  if (r >= static_cast<double>(std::numeric_limits<int>::max()))
    return std::numeric_limits<int>::max();
  return static_cast<int>(r);
}

LevelParameter LevelParameter::Deserialize(const pugi::xml_node& element, const XmlDocument* doc) {
  using namespace level_xml;
  // The order here fixes the indexes into `a` below: 0 is name, 1 value, 2 coord, 3 color.
  static constexpr const char* kNames[] = {"name", "value", "coord", "color"};
  const char* a[4];
  FindAttributes(element, kNames, a);
  LevelParameter p;
  p.name = Required(a[0], element, kNames[0], doc);
  p.Float = ParseFloat(a[1], element, kNames[1], doc);
  p.Coordinate = ParseCoord(Required(a[2], element, kNames[2], doc), element, doc);
  p.ItemColor = static_cast<::chipfall::ItemColor>(ParseInt(a[3], element, kNames[3], doc));
  p.Text = ElementText(element);
  return p;
}

pugi::xml_node LevelParameter::Serialize(pugi::xml_node parent, const char* elementName) const {
  pugi::xml_node e = parent.append_child(elementName);
  Serialize(e);
  return e;
}

void LevelParameter::Serialize(pugi::xml_node e) const {
  e.append_attribute("name").set_value(name.c_str());
  level_xml::SetFloat(e.append_attribute("value"), Float);
  level_xml::SetCoord(e.append_attribute("coord"), Coordinate);
  e.append_attribute("color").set_value(static_cast<int>(ItemColor));
  // Empty text adds no child, and an element without children reads back as empty text.
  if (!Text.empty()) e.append_child(pugi::node_pcdata).set_value(Text.c_str());
}

const LevelParameter* FindParameter(const LevelParameters& list, std::string_view name) {
  for (const LevelParameter& p : list)
    if (p.name == name) return &p;
  return nullptr;
}

// The reference points into a vector, so a later call that appends another name can invalidate it.
LevelParameter& GetOrAddParameter(LevelParameters& list, std::string_view name) {
  for (LevelParameter& p : list)
    if (p.name == name) return p;
  return list.emplace_back(std::string(name));
}

void ReadParameterList(const pugi::xml_node& container, const XmlDocument* doc,
                       LevelParameters& out) {
  // Comments and loose text between the elements are skipped.
  for (pugi::xml_node c = container.first_child(); c; c = c.next_sibling())
    if (level_xml::IsElement(c)) out.push_back(LevelParameter::Deserialize(c, doc));
}

void ReadParameterChildren(const pugi::xml_node& parent, const char* elementName,
                           const XmlDocument* doc, LevelParameters& out) {
  for (pugi::xml_node c = parent.child(elementName); c; c = c.next_sibling(elementName))
    out.push_back(LevelParameter::Deserialize(c, doc));
}

void WriteParameterList(pugi::xml_node parent, const char* elementName,
                        const LevelParameters& list) {
  for (const LevelParameter& p : list) p.Serialize(parent, elementName);
}

}  // namespace chipfall
