// One slot of a level design, and its `slot` element.
#include "level/slot_settings.h"

#include <algorithm>

#include "level/level_xml.h"

namespace chipfall {

// Finds and replaces the pieces of one slot by kind or name, and converts the slot to and from
// XML. The pieces share one list, and the chip and block accessors are searches over it by kind,
// so its order decides which of several matches is returned.
SlotContent* SlotSettings::FirstOf(SlotContent::Type type) {
  for (SlotContent& c : content)
    if (c.type == type) return &c;
  return nullptr;
}

const SlotContent* SlotSettings::FirstOf(SlotContent::Type type) const {
  for (const SlotContent& c : content)
    if (c.type == type) return &c;
  return nullptr;
}

// Erasing and appending can move the other pieces, so pointers obtained earlier from the slot must
// not be used afterwards.
void SlotSettings::Replace(SlotContent::Type type, SlotContent value) {
  std::erase_if(content, [type](const SlotContent& c) { return c.type == type; });
  // Overrides whatever kind the caller set, so the accessor for this kind finds the new piece.
  value.type = type;
  content.push_back(std::move(value));
}

SlotContent* SlotSettings::GetSlotContent(std::string_view name) {
  for (SlotContent& c : content)
    if (c.name == name) return &c;
  return nullptr;
}

const SlotContent* SlotSettings::GetSlotContent(std::string_view name) const {
  for (const SlotContent& c : content)
    if (c.name == name) return &c;
  return nullptr;
}

SlotSettings SlotSettings::Deserialize(const pugi::xml_node& element, const XmlDocument* doc) {
  SlotSettings s(level_xml::ReadCoord(element, "position", doc));
  for (pugi::xml_node c = element.child("c"); c; c = c.next_sibling("c"))
    s.content.push_back(SlotContent::Deserialize(c, doc));
  return s;
}

pugi::xml_node SlotSettings::Serialize(pugi::xml_node parent, const char* elementName) const {
  pugi::xml_node e = parent.append_child(elementName);
  level_xml::SetCoord(e.append_attribute("position"), position);
  // Writing in list order keeps the first match the same after reading back.
  for (const SlotContent& c : content) c.Serialize(e, "c");
  return e;
}

}  // namespace chipfall
