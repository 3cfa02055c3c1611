// One level extension of a design, and its `exten` element.
#include "level/level_extension_info.h"

#include "level/level_xml.h"

namespace chipfall {

// Keeps an extension's per-slot entries in a list with a coordinate index beside it, and moves
// them to and from XML. The index is built on the first lookup after a load or a Refresh, and that
// build also thins the list to one entry per coordinate. At answers from the index and rebuilds it
// when a hit turns out to be stale. Reading ends by dropping the index, because it appends to the
// list directly.
void LevelExtensionInfo::BuildLookup() {
  lookup_.clear();
  bool duplicates = false;
  for (size_t i = 0; i < slotParameters.size(); ++i)
    duplicates |= !lookup_.emplace(slotParameters[i].coord, i).second;
  if (duplicates) {
    // When several entries share a coordinate the list keeps only the first of each.
    std::deque<SlotExtension> unique;
    // The first pass stored positions in the old list: for coordinates A, A, B it has B at 2, but
    // in the thinned list B is at 1.
    lookup_.clear();
    for (SlotExtension& s : slotParameters)
      if (lookup_.emplace(s.coord, unique.size()).second) unique.push_back(std::move(s));
    slotParameters = std::move(unique);
  }
  built_ = true;
}

SlotExtension* LevelExtensionInfo::At(const int2& coord, bool createIfNeeded) {
  if (!built_) BuildLookup();
  if (auto it = lookup_.find(coord); it != lookup_.end()) {
    // The list may have been changed directly since the lookup was built.
    if (it->second < slotParameters.size() && slotParameters[it->second].coord == coord)
      return &slotParameters[it->second];
    // The rebuilt index agrees with the list, so the repeated call either matches or misses and
    // goes no deeper.
    BuildLookup();
    return At(coord, createIfNeeded);
  }
  if (!createIfNeeded) return nullptr;
  // The size before the append is the new entry's index, so this must come first.
  lookup_.emplace(coord, slotParameters.size());
  return &slotParameters.emplace_back(coord);
}

void LevelExtensionInfo::ClearSlots() {
  slotParameters.clear();
  lookup_.clear();
  built_ = true;
}

std::optional<LevelExtensionInfo> LevelExtensionInfo::CteateAndDeserialize(
    const pugi::xml_node& element, const XmlDocument* doc) {
  pugi::xml_attribute type = element.attribute("type");
  if (!type) return std::nullopt;
  LevelExtensionInfo info(level_xml::ResolveTemplate(type.value()));
  info.DeserializeContent(element, doc);
  return info;
}

void LevelExtensionInfo::DeserializeContent(const pugi::xml_node& element, const XmlDocument* doc) {
  for (pugi::xml_node s = element.child("slot"); s; s = s.next_sibling("slot"))
    slotParameters.push_back(SlotExtension::Deserialize(s, doc));
  ReadParameterChildren(element, "level", doc, levelParameters);
  Refresh();
}

pugi::xml_node LevelExtensionInfo::Serialize(pugi::xml_node parent, const char* elementName) const {
  pugi::xml_node e = parent.append_child(elementName);
  if (template_.name.empty()) return e;
  e.append_attribute("type").set_value(template_.name.c_str());
  SerializeContent(e);
  return e;
}

void LevelExtensionInfo::SerializeContent(pugi::xml_node element) const {
  for (const SlotExtension& s : slotParameters) s.Serialize(element.append_child("slot"));
  WriteParameterList(element, "level", levelParameters);
}

}  // namespace chipfall
