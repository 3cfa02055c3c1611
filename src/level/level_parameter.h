// A named level value: the one type used for every level, goal, extension and piece setting.
#pragma once

#include <pugixml.hpp>

#include <string>
#include <string_view>
#include <vector>

#include "framework/grid.h"
#include "framework/item_color.h"

namespace chipfall {

struct XmlDocument;

/// A parameter carries all of its values at once; each user reads the one it needs.
struct LevelParameter {
  std::string name;
  /// The numeric value; `Int` and `Bool` are views of it.
  float Float = 0.0f;
  ::chipfall::ItemColor ItemColor = ::chipfall::ItemColor::Unknown;
  int2 Coordinate;
  std::string Text;

  LevelParameter() = default;
  explicit LevelParameter(std::string name_) : name(std::move(name_)) {}

  /// `Float` rounded to the nearest integer, halves to the even neighbour (2.5 gives 2, 3.5
  /// gives 4); clamped to the int range.
  int Int() const;
  void SetInt(int value) { Float = static_cast<float>(value); }
  /// True exactly when `Float` is 1.
  bool Bool() const { return Float == 1.0f; }
  void SetBool(bool value) { Float = value ? 1.0f : 0.0f; }

  /// Reads a parameter element (`param`, `p` or `level`): attributes name, value, coord and
  /// color are required; the element's text is `Text`. Throws LevelFormatError.
  static LevelParameter Deserialize(const pugi::xml_node& element, const XmlDocument* doc);
  /// Appends an element of that name to `parent` and writes the parameter into it.
  pugi::xml_node Serialize(pugi::xml_node parent, const char* elementName) const;
  /// Writes the attributes (name, value, coord, color) and the text into an existing element.
  void Serialize(pugi::xml_node element) const;
  LevelParameter Clone() const { return *this; }

  friend bool operator==(const LevelParameter&, const LevelParameter&) = default;
};

using LevelParameters = std::vector<LevelParameter>;

/// The first parameter of that exact name, or none.
const LevelParameter* FindParameter(const LevelParameters& list, std::string_view name);
/// The first parameter of that exact name; when there is none, a new one with default values is
/// appended and returned (so reading a missing parameter adds it).
LevelParameter& GetOrAddParameter(LevelParameters& list, std::string_view name);
/// Reads every element child (whatever its name) as a parameter.
void ReadParameterList(const pugi::xml_node& container, const XmlDocument* doc,
                       LevelParameters& out);
/// Reads only the children named `elementName` as parameters.
void ReadParameterChildren(const pugi::xml_node& parent, const char* elementName,
                           const XmlDocument* doc, LevelParameters& out);
void WriteParameterList(pugi::xml_node parent, const char* elementName,
                        const LevelParameters& list);

}  // namespace chipfall
