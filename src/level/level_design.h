// The definition of one level: board size, rule set, moves, stars, goals, extensions and the
// starting pieces slot by slot; read from and written to its XML document.
#pragma once

#include <pugixml.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/content.h"
#include "framework/grid.h"
#include "level/big_object_settings.h"
#include "level/level_extension_info.h"
#include "level/level_format_error.h"
#include "level/level_goal_info.h"
#include "level/level_parameter.h"
#include "level/slot_settings.h"

namespace chipfall {

struct XmlDocument;

class LevelDesign {
 public:
  /// Declared limits of the format (reading does not enforce them).
  static constexpr int32_t minSize = 4;
  static constexpr int32_t maxSize = 12;
  static constexpr int32_t maxDeepHeight = 50;

  /// The design chosen for the next session (set by the catalogue and the session restore).
  static inline thread_local std::shared_ptr<LevelDesign> selected;

  /// The level rule template that plays the level.
  TemplateRef type;
  /// The completion bonus template.
  TemplateRef bonus;
  /// Name of the chip motion model; empty means the game's default.
  std::string chipPhysic;
  /// Orders the catalogue.
  int32_t number = 0;
  /// A deep level: the design is taller than the visible board.
  bool deep = false;
  /// Full height of a deep level's design, in slots.
  int32_t deepHeight = 12;
  /// Number of chip colours in play.
  int32_t colorCount = 4;
  int32_t firstStarScore = 100;
  int32_t secondStarScore = 200;
  int32_t thirdStarScore = 300;
  /// Level-wide values. Shared with the designs cloned from this one.
  std::shared_ptr<LevelParameters> parameters = std::make_shared<LevelParameters>();
  std::vector<LevelGoalInfo> goals;
  std::vector<LevelExtensionInfo> extensions;
  int32_t movesCount = 30;
  /// Every slot that exists; a coordinate without an entry is a hole.
  std::vector<SlotSettings> slots;
  /// Pieces covering several slots. Shared with the designs cloned from this one.
  std::shared_ptr<std::vector<BigObjectSettings>> bigObjects =
      std::make_shared<std::vector<BigObjectSettings>>();
  /// Width and height of the visible board, in slots.
  int2 fieldSize{5, 5};
  /// Grouping path among the level files; kept and written back unchanged.
  std::string path;

  int32_t width() const { return fieldSize.x; }
  void SetWidth(int32_t value) { fieldSize.x = value; }
  int32_t height() const { return fieldSize.y; }
  void SetHeight(int32_t value) { fieldSize.y = value; }
  /// The part of the design on screen at one time: (0, 0) and `fieldSize`.
  ::chipfall::area activeArea() const { return ::chipfall::area(int2::zero, fieldSize); }
  /// The whole design: `fieldSize`, with `deepHeight` as height for a deep level.
  ::chipfall::area area() const {
    return ::chipfall::area(int2::zero, int2(fieldSize.x, deep ? deepHeight : fieldSize.y));
  }

  /// The first level parameter of that name; adds one with default values when there is none.
  LevelParameter& operator[](std::string_view name) { return GetOrAddParameter(*parameters, name); }
  bool HasParameter(std::string_view name) const {
    return FindParameter(*parameters, name) != nullptr;
  }

  /// A copy with its own slot, goal and extension lists (of entry copies); the level parameter
  /// list and the big-object list stay shared with this design. A plain C++ copy is the same.
  std::shared_ptr<LevelDesign> Clone() const { return std::make_shared<LevelDesign>(*this); }

  /// Builds a design from a level element (whatever its name). Throws LevelFormatError naming
  /// the file and line (from `doc`, when given) of the offending element.
  static std::shared_ptr<LevelDesign> Deserialize(const pugi::xml_node& element,
                                                  const XmlDocument* doc);
  /// Appends the design to `parent` as an element of that name.
  pugi::xml_node Serialize(pugi::xml_node parent, const char* elementName = "level") const;
};

/// Reads a level document. Throws XmlError when the text is not XML, LevelFormatError when it
/// is not a level document; both name `source` and the line.
std::shared_ptr<LevelDesign> ReadLevelText(std::string text, std::string source);
/// The level document of a design, indented, as a `level` element.
std::string WriteLevelText(const LevelDesign& design);

}  // namespace chipfall
