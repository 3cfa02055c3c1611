// One goal of a level design, and its `goal` element.
#include "level/level_goal_info.h"

#include "level/level_xml.h"

namespace chipfall {

// Converts a goal entry to and from its element, with the type resolved to a template on reading.
LevelGoalInfo LevelGoalInfo::Deserialize(const pugi::xml_node& element, const XmlDocument* doc) {
  LevelGoalInfo g(level_xml::ResolveTemplate(level_xml::Required(element, "type", doc)));
  // The constructor gave g a fresh list, so appending here cannot change another goal's shared
  // parameters.
  ReadParameterChildren(element, "param", doc, *g.parameters);
  return g;
}

pugi::xml_node LevelGoalInfo::Serialize(pugi::xml_node parent, const char* elementName) const {
  pugi::xml_node e = parent.append_child(elementName);
  e.append_attribute("type").set_value(template_.name.c_str());
  WriteParameterList(e, "param", *parameters);
  return e;
}

}  // namespace chipfall
