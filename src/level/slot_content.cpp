// One piece placed in a slot of a level design, and its `c` element.
#include "level/slot_content.h"

#include "level/level_xml.h"

namespace chipfall {

// Reads and writes one placed piece: its name and kind as attributes, its settings as `p`
// children. The kind travels as a plain integer, so the enum's numbers are part of the file
// format.
SlotContent SlotContent::Deserialize(const pugi::xml_node& element, const XmlDocument* doc) {
  using namespace level_xml;
  static constexpr const char* kNames[] = {"name", "type"};
  const char* a[2];
  FindAttributes(element, kNames, a);
  SlotContent c;
  c.name = Required(a[0], element, kNames[0], doc);
  // The cast maps the stored number directly, so 1 becomes Block.
  c.type = static_cast<Type>(ParseInt(a[1], element, kNames[1], doc));
  ReadParameterChildren(element, "p", doc, c.parameters);
  return c;
}

pugi::xml_node SlotContent::Serialize(pugi::xml_node parent, const char* elementName) const {
  pugi::xml_node e = parent.append_child(elementName);
  e.append_attribute("name").set_value(name.c_str());
  e.append_attribute("type").set_value(static_cast<int>(type));
  WriteParameterList(e, "p", parameters);
  return e;
}

}  // namespace chipfall
