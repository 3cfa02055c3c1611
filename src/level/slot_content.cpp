// One piece placed in a slot of a level design, and its `c` element.
#include "level/slot_content.h"

#include "level/level_xml.h"

namespace chipfall {

SlotContent SlotContent::Deserialize(const pugi::xml_node& element, const XmlDocument* doc) {
  SlotContent c;
  c.name = level_xml::Required(element, "name", doc);
  c.type = static_cast<Type>(level_xml::ReadInt(element, "type", doc));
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
