// The range of levels one location template holds on the map, worked out at start.
#pragma once

namespace chipfall {

struct MapLocationTemplate;

struct MapLocationInfo {
  /// The location template (`template` itself is a C++ keyword).
  const MapLocationTemplate* template_ = nullptr;
  /// Index of the template in the assistant's `locationTemplates`.
  int order = 0;
  int levelCount = 0;
  int firstLevel = 0;
  int lastLevel = 0;

  bool Holds(int level) const { return firstLevel <= level && level <= lastLevel; }
};

}  // namespace chipfall
