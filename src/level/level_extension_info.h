// One level extension of a design (walls, gravity changes, dialogues): its template, its
// level-wide parameters and its per-slot settings with a lookup by coordinate.
//
// The live extension class of the board layer refers to this as
// ILevelExtension::LevelExtensionInfo (it declares `using LevelExtensionInfo =
// chipfall::LevelExtensionInfo;`).
#pragma once

#include <pugixml.hpp>

#include <cstddef>
#include <deque>
#include <optional>
#include <unordered_map>

#include "framework/content.h"
#include "framework/grid.h"
#include "level/level_parameter.h"
#include "level/slot_extension.h"

namespace chipfall {

struct LevelExtensionInfo {
  /// The extension template ("template" in the model; a keyword here); empty when the level
  /// names one that is not registered.
  TemplateRef template_;
  LevelParameters levelParameters;
  /// Per-slot settings. A deque, so entries stay where they are when slots are added.
  std::deque<SlotExtension> slotParameters;

  LevelExtensionInfo() = default;
  explicit LevelExtensionInfo(TemplateRef extensionTemplate)
      : template_(std::move(extensionTemplate)) {}

  /// The settings of that slot, or none.
  SlotExtension* GetSlot(const int2& coord) { return At(coord, false); }
  /// The settings of that slot; when there are none, none, or with `createIfNeeded` a new empty
  /// entry appended for it. (The indexer [coord, createIfNeeded] of the model.)
  SlotExtension* At(const int2& coord, bool createIfNeeded);
  /// Empties the slot list and the lookup.
  void ClearSlots();
  /// Drops the lookup; it is rebuilt on next use (after the slot list was changed directly).
  void Refresh() {
    lookup_.clear();
    built_ = false;
  }

  auto begin() { return slotParameters.begin(); }
  auto end() { return slotParameters.end(); }
  auto begin() const { return slotParameters.begin(); }
  auto end() const { return slotParameters.end(); }

  /// Reads an `exten` element; nothing when it has no `type` attribute. A type that names no
  /// registered template gives an entry without a template.
  static std::optional<LevelExtensionInfo> CteateAndDeserialize(const pugi::xml_node& element,
                                                                const XmlDocument* doc);
  /// Reads the `slot` and `level` children of an element into this entry (also used for the
  /// `info` element of a saved session).
  void DeserializeContent(const pugi::xml_node& element, const XmlDocument* doc);
  /// Writes an element with the template's name as `type`, then the content; an entry without a
  /// template is written as an empty element.
  pugi::xml_node Serialize(pugi::xml_node parent, const char* elementName = "exten") const;
  /// Writes one `slot` element per slot entry, then one `level` element per level parameter.
  void SerializeContent(pugi::xml_node element) const;
  /// A copy with its own slot entries and parameters; its lookup refers to its own entries.
  LevelExtensionInfo Clone() const { return *this; }

 private:
  void BuildLookup();

  /// Coordinate to index into slotParameters.
  std::unordered_map<int2, size_t> lookup_;
  bool built_ = false;
};

}  // namespace chipfall
