// One picture of the level map as configured with the scene: colours, scenery, path and joints.
#pragma once

#include <string>
#include <vector>

#include "platform/color.h"
#include "platform/vec.h"

namespace chipfall {

class Config;

/// The kind of scenery drawn over a location's background.
enum class MapScenery { Meadow, Forest, Coast, Mountains, Desert, Candy, Volcano, Sky };

/// A location template. Coordinates are in the location's own units: x from 0 (left edge) to
/// the map's width, y from 0 (bottom edge, where the previous location joins) up to `height`.
struct MapLocationTemplate {
  /// Shown on the location's sign and given to its live copies.
  std::string name;
  /// Number of level buttons, hence of levels the location holds.
  int buttons = 0;
  /// Height of the picture, location units.
  float height = 20.0f;
  /// Background gradient: `color1` at the bottom, `color2` at the top.
  Color color1{0.55f, 0.8f, 0.4f, 1.0f};
  Color color2{0.75f, 0.9f, 0.55f, 1.0f};
  MapScenery scenery = MapScenery::Meadow;
  /// Where the previous location's path arrives (normally on the bottom edge).
  float2 previousConnector{5.0f, 0.0f};
  /// Where the path leaves for the next location (normally on the top edge).
  float2 nextConnector{5.0f, 20.0f};
  /// Centres of the level buttons along the path, first level first. Empty when the template
  /// has no button layout (the location then shows no buttons).
  std::vector<float2> buttonPositions;

  /// Reads <location name buttons height color1 color2 scenery> with its <button x y/>,
  /// <previousConnector x y/> and <nextConnector x y/> children.
  void Configure(Config& c);
};

/// Parses "#RRGGBB" or "#RRGGBBAA"; false when the text is neither.
bool ParseHexColor(const std::string& text, Color& out);

}  // namespace chipfall
