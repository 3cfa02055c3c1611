// One piece placed in a slot of a level design: its template name, kind and own settings.
#pragma once

#include <pugixml.hpp>

#include <cstdint>
#include <string>
#include <string_view>

#include "level/level_parameter.h"

namespace chipfall {

struct SlotContent {
  /// The kind of piece; files store the integer value.
  enum class Type : int32_t { Chip = 0, Block = 1, Modifier = 2, Unknown = 3 };

  /// Name of the piece's template in the content registry (resolved when the board is built).
  std::string name;
  Type type = Type::Unknown;
  /// The piece's own settings ("color", "layer", "target", ...).
  LevelParameters parameters;

  SlotContent() = default;
  SlotContent(std::string name_, Type type_) : name(std::move(name_)), type(type_) {}

  /// The first parameter of that name; adds one with default values when there is none.
  LevelParameter& operator[](std::string_view parameterName) {
    return GetOrAddParameter(parameters, parameterName);
  }
  bool HasParameter(std::string_view parameterName) const {
    return FindParameter(parameters, parameterName) != nullptr;
  }

  /// Reads a `c` element: `name` and `type` required, one `p` child per parameter.
  static SlotContent Deserialize(const pugi::xml_node& element, const XmlDocument* doc);
  pugi::xml_node Serialize(pugi::xml_node parent, const char* elementName = "c") const;
  /// A copy with its own parameter copies.
  SlotContent Clone() const { return *this; }

  friend bool operator==(const SlotContent&, const SlotContent&) = default;
};

}  // namespace chipfall
