// A piece covering several slots, and its `bigObject` element.
#include "level/big_object_settings.h"

#include "level/level_xml.h"

namespace chipfall {

// Converts a piece that covers several slots to and from XML, with its anchor as an attribute and
// its content as a child element.
BigObjectSettings BigObjectSettings::Deserialize(const pugi::xml_node& element,
                                                 const XmlDocument* doc) {
  BigObjectSettings b(level_xml::ReadCoord(element, "position", doc));
  b.content = SlotContent::Deserialize(level_xml::RequiredChild(element, "c", doc), doc);
  return b;
}

pugi::xml_node BigObjectSettings::Serialize(pugi::xml_node parent, const char* elementName) const {
  pugi::xml_node e = parent.append_child(elementName);
  // The names "position" and "c" must match those Deserialize asks for, or a saved piece could not
  // be read back.
  level_xml::SetCoord(e.append_attribute("position"), position);
  content.Serialize(e, "c");
  return e;
}

}  // namespace chipfall
