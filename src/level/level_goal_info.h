// One goal of a level design: the goal template and its parameters.
#pragma once

#include <pugixml.hpp>

#include <memory>
#include <string_view>

#include "framework/content.h"
#include "level/level_parameter.h"

namespace chipfall {

struct LevelGoalInfo {
  /// The goal template ("template" in the model; a keyword here). Empty when the level names a
  /// template that is not registered.
  TemplateRef template_;
  /// Goal settings ("count", "target", "active", "timer", ...). Shared by copies of the entry.
  std::shared_ptr<LevelParameters> parameters = std::make_shared<LevelParameters>();

  LevelGoalInfo() = default;
  explicit LevelGoalInfo(TemplateRef goalTemplate) : template_(std::move(goalTemplate)) {}

  LevelParameter& operator[](std::string_view name) { return GetOrAddParameter(*parameters, name); }
  bool HasParameter(std::string_view name) const {
    return FindParameter(*parameters, name) != nullptr;
  }

  /// Reads a `goal` element: `type` required (resolved in the registry), `param` children.
  static LevelGoalInfo Deserialize(const pugi::xml_node& element, const XmlDocument* doc);
  pugi::xml_node Serialize(pugi::xml_node parent, const char* elementName = "goal") const;
  /// A copy that shares the parameter list with this entry.
  LevelGoalInfo Clone() const { return *this; }
};

}  // namespace chipfall
