// Level extensions: walls, changed gravity directions and dialogues set up with the board.
#pragma once

#include <pugixml.hpp>

#include "framework/live_content.h"
#include "level/level_extension_info.h"

namespace chipfall {

/// Base of the level extensions; a live object made from its template when the board is built.
class ILevelExtension : public ILiveContent {
 public:
  using LevelExtensionInfo = ::chipfall::LevelExtensionInfo;

  /// The entry the extension was set up from.
  LevelExtensionInfo info;

  virtual void Setup(LevelExtensionInfo& info) = 0;
  /// Writes the extension's state for the saved session (its info, by default).
  virtual void Serialize(pugi::xml_node element);
  /// Reads saved state back into an entry (on the template).
  virtual void Deserialize(pugi::xml_node element, LevelExtensionInfo& info);
};

/// Walls on slot edges: "h" on a slot is a wall on its bottom edge, "v" on its left edge.
class Wall : public ILevelExtension {
  CHIPFALL_LIVE_CLASS(Wall)
 public:
  void Setup(LevelExtensionInfo& info) override;
  /// Whether a wall lies between the slot at `c` and its straight neighbour on `side`.
  bool IsWall(int2 c, Side side);

  /// Edges for the border drawing: left-edge walls and bottom-edge walls by slot.
  std::vector<int2> verticalWalls, horizontalWalls;
};

/// Changed gravity: each listed slot falls in its flagged straight directions.
class AntiGravitation : public ILevelExtension {
  CHIPFALL_LIVE_CLASS(AntiGravitation)
 public:
  void Setup(LevelExtensionInfo& info) override;
};

}  // namespace chipfall
