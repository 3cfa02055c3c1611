// The scrolling level map: camera, drag with inertia, clamped ends, and the live locations
// that are made and dropped as they come near or leave the screen.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "meta/map_location.h"
#include "platform/vec.h"

namespace chipfall {

class LevelMapAssistant;
class LevelButton;

/// An orthographic view of the map. World units are location units with y pointing up; screen
/// units are pixels from the top-left corner of the view with y pointing down.
struct MapCamera {
  /// World point shown at the middle of the view.
  float2 center;
  /// Half the visible height, world units.
  float size = 5.0f;
  /// Size of the view, pixels.
  float screenWidth = 540.0f;
  float screenHeight = 960.0f;

  float pixelsPerUnit() const { return screenHeight / (2.0f * size); }
  float top() const { return center.y + size; }
  float bottom() const { return center.y - size; }
  float2 WorldToScreen(float2 world) const;
  float2 ScreenToWorld(float2 screen) const;
};

class LevelMapDisplayer {
 public:
  /// The camera fit's scale: 1 shows exactly the map's design width across the screen.
  static constexpr float cameraFitRatio = 1.0f;

  explicit LevelMapDisplayer(LevelMapAssistant& assistant);
  ~LevelMapDisplayer();
  LevelMapDisplayer(const LevelMapDisplayer&) = delete;
  LevelMapDisplayer& operator=(const LevelMapDisplayer&) = delete;

  LevelMapAssistant& assistant;
  /// Location units beyond a screen edge at which the neighbouring location is made; twice
  /// that beyond an edge a location is dropped.
  float spawnOffset;
  /// Decay of the inertia's length, location units per second per second (unscaled time).
  float friction;
  /// Dragging allowed.
  bool control = true;
  /// Passed to the locations it makes: whether they get level buttons.
  bool buttons = true;
  MapCamera camera;
  /// World position of the content root that holds every location (the part that scrolls).
  float2 contentPosition;
  /// Live locations by order.
  std::map<int, std::unique_ptr<MapLocation>> locationsList;
  float camSizeMin = 0.0f;
  float camSizeMax = 0.0f;
  /// Velocity of the map, world units per second.
  float2 inertion;
  /// A drag is in progress.
  bool drag = false;
  /// The path through the live locations, content units, bottom first.
  std::vector<float2> waypoints;

  /// Fits the camera to a view of the given pixel size, listens to inventory refreshes, and
  /// when no location exists makes the one holding the focus level with that level centred.
  void Open(float screenWidth, float screenHeight);
  /// Drops every location and stops listening.
  void Close();
  bool isOpen() const { return open_; }
  void FitCamera(float screenWidth, float screenHeight);
  /// Moves the map so that the level's button is at the centre (as far as the ends allow).
  void Focus(int level);

  void BeginDrag();
  /// The pointer moved by `screenDelta` pixels during `dt` seconds of unscaled time.
  void DragBy(float2 screenDelta, float dt);
  void EndDrag();
  /// One frame without a drag: the map coasts by its inertia, which decays by `friction`.
  void Update(float dt);
  /// Moves the content by `delta` world units, cut at the ends of the map (which zeroes the
  /// inertia); then updates the live locations and the path. Returns the move made.
  float2 Move(float2 delta);

  MapLocation* CreateNewLocation(int order);
  MapLocation* CreateNewLocationByLevelNumber(int level);
  /// Makes the locations above and below the live ones while they are near the screen.
  void ShowNextLocation();
  void ShowPreviuosLocation();
  /// Drops locations far off the screen.
  void RemoveFarLocations();
  void RebuildPath();
  /// Buttons read the player's scores again.
  void RefreshButtons();

  /// World position of a point given in content units.
  float2 WorldOf(float2 content) const { return contentPosition + content; }
  /// The live button of `level` and its world centre; null when not shown.
  const LevelButton* FindButton(int level, float2* world = nullptr) const;
  /// The live button within `radius` world units of `world`, the nearest one; else null.
  LevelButton* ButtonAt(float2 world, float radius);
  MapLocation* lowestLocation() const;
  MapLocation* highestLocation() const;
  int locationCount() const;

 private:
  void RemoveLocation(int order);
  /// Cuts `delta` so that the ends of the map stay on the screen edges; zeroes the inertia
  /// when it had to cut.
  float2 ClampToEnds(float2 delta);

  bool open_ = false;
  /// The last move was cut at an end.
  bool clamped_ = false;
};

}  // namespace chipfall
