// A piece of a level design that covers several slots, placed by its anchor slot.
#pragma once

#include <pugixml.hpp>

#include "framework/grid.h"
#include "level/slot_content.h"

namespace chipfall {

struct BigObjectSettings {
  SlotContent content;
  /// The anchor slot; the piece's shape lies around it.
  int2 position;

  BigObjectSettings() = default;
  explicit BigObjectSettings(const int2& position_) : position(position_) {}

  /// Reads a `bigObject` element: `position` required and one `c` child (required).
  static BigObjectSettings Deserialize(const pugi::xml_node& element, const XmlDocument* doc);
  pugi::xml_node Serialize(pugi::xml_node parent, const char* elementName = "bigObject") const;
  BigObjectSettings Clone() const { return *this; }

  friend bool operator==(const BigObjectSettings&, const BigObjectSettings&) = default;
};

}  // namespace chipfall
