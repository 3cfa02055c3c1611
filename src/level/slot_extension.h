// The settings a level extension keeps for one slot.
#pragma once

#include <pugixml.hpp>

#include <string_view>

#include "framework/grid.h"
#include "level/level_parameter.h"

namespace chipfall {

struct SlotExtension {
  int2 coord;
  LevelParameters parameters;

  SlotExtension() = default;
  explicit SlotExtension(const int2& coord_) : coord(coord_) {}

  LevelParameter& operator[](std::string_view name) { return GetOrAddParameter(parameters, name); }
  bool HasParameter(std::string_view name) const {
    return FindParameter(parameters, name) != nullptr;
  }

  /// Reads a `slot` element of an extension: `coord` required, one `param` child per parameter.
  static SlotExtension Deserialize(const pugi::xml_node& element, const XmlDocument* doc);
  /// Writes `coord` and the `param` children into an existing element.
  void Serialize(pugi::xml_node element) const;
  /// A copy with its own parameter copies.
  SlotExtension Clone() const { return *this; }

  friend bool operator==(const SlotExtension&, const SlotExtension&) = default;
};

}  // namespace chipfall
