// A live location of the level map: one template placed in the map with its level buttons.
#pragma once

#include <string>
#include <vector>

#include "framework/event.h"
#include "meta/level_button.h"
#include "platform/vec.h"

namespace chipfall {

class LevelMapDisplayer;
struct MapLocationInfo;
struct MapLocationTemplate;

class MapLocation {
 public:
  MapLocation(LevelMapDisplayer& displayer, const MapLocationInfo& info);
  MapLocation(const MapLocation&) = delete;
  MapLocation& operator=(const MapLocation&) = delete;

  /// Index of the template in the location table.
  int order = 0;
  /// Named after its template.
  std::string name;
  /// Whether level buttons are made in it.
  bool buttons = true;
  /// Where the next and the previous location attach, in map content units.
  float2 nextLocationConnector;
  float2 previousLocationConnector;
  MapLocation* nextLocation = nullptr;
  MapLocation* previousLocation = nullptr;
  /// Path points of its level buttons in map content units, first level first.
  std::vector<float2> waypoints;
  LevelMapDisplayer& displayer;
  /// Raised with `order` when the location is removed from the map.
  Event<int> onRemoved;

  const MapLocationTemplate& locationTemplate() const { return *template_; }
  const MapLocationInfo& info() const { return *info_; }
  /// Bottom-left corner of the picture in map content units.
  float2 position() const { return position_; }
  /// Moves the picture; connectors and waypoints follow.
  void SetPosition(float2 p);
  float height() const;

  /// Makes one button per level of the location (none when `buttons` is off). A template
  /// without a button layout logs "I can't find Buttons folder" and makes none.
  void CreateButtons();
  std::vector<LevelButton>& levelButtons() { return levelButtons_; }
  const std::vector<LevelButton>& levelButtons() const { return levelButtons_; }
  /// The button of `level`, if this location shows it.
  const LevelButton* FindButton(int level) const;

  /// Unlinks it from its neighbours and raises `onRemoved`.
  void Remove();

 private:
  void UpdatePoints();

  const MapLocationTemplate* template_;
  const MapLocationInfo* info_;
  float2 position_;
  std::vector<LevelButton> levelButtons_;
};

}  // namespace chipfall
