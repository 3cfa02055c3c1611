// The settings a level extension keeps for one slot, and its `slot` element.
#include "level/slot_extension.h"

#include "level/level_xml.h"

namespace chipfall {

SlotExtension SlotExtension::Deserialize(const pugi::xml_node& element, const XmlDocument* doc) {
  SlotExtension s(level_xml::ReadCoord(element, "coord", doc));
  ReadParameterChildren(element, "param", doc, s.parameters);
  return s;
}

void SlotExtension::Serialize(pugi::xml_node element) const {
  level_xml::SetCoord(element.append_attribute("coord"), coord);
  WriteParameterList(element, "param", parameters);
}

}  // namespace chipfall
