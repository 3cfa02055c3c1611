// One slot of a level design: its position and the pieces that stand in it at the start.
#pragma once

#include <pugixml.hpp>

#include <string_view>
#include <vector>

#include "framework/grid.h"
#include "level/slot_content.h"

namespace chipfall {

struct SlotSettings {
  int2 position;
  /// At most one chip and one block are expected, plus any number of modifiers.
  std::vector<SlotContent> content;

  SlotSettings() = default;
  SlotSettings(int x, int y) : position(x, y) {}
  explicit SlotSettings(const int2& position_) : position(position_) {}

  /// The first Chip entry, or none.
  SlotContent* chip() { return FirstOf(SlotContent::Type::Chip); }
  const SlotContent* chip() const { return FirstOf(SlotContent::Type::Chip); }
  /// Removes every Chip entry, then appends `value` as a Chip at the end.
  void SetChip(SlotContent value) { Replace(SlotContent::Type::Chip, std::move(value)); }
  /// The first Block entry, or none.
  SlotContent* block() { return FirstOf(SlotContent::Type::Block); }
  const SlotContent* block() const { return FirstOf(SlotContent::Type::Block); }
  /// Removes every Block entry, then appends `value` as a Block at the end.
  void SetBlock(SlotContent value) { Replace(SlotContent::Type::Block, std::move(value)); }
  /// The block when there is one, else the chip.
  SlotContent* current() {
    SlotContent* b = block();
    return b ? b : chip();
  }
  const SlotContent* current() const {
    const SlotContent* b = block();
    return b ? b : chip();
  }

  bool HasContent(std::string_view name) const { return GetSlotContent(name) != nullptr; }
  /// The first entry with that template name, or none.
  SlotContent* GetSlotContent(std::string_view name);
  const SlotContent* GetSlotContent(std::string_view name) const;

  /// Reads a `slot` element: `position` required, one `c` child per piece.
  static SlotSettings Deserialize(const pugi::xml_node& element, const XmlDocument* doc);
  pugi::xml_node Serialize(pugi::xml_node parent, const char* elementName = "slot") const;
  /// A copy with its own content list of piece copies.
  SlotSettings Clone() const { return *this; }

  friend bool operator==(const SlotSettings&, const SlotSettings&) = default;

 private:
  SlotContent* FirstOf(SlotContent::Type type);
  const SlotContent* FirstOf(SlotContent::Type type) const;
  void Replace(SlotContent::Type type, SlotContent value);
};

}  // namespace chipfall
