// The scrolling level map: drag, inertia, ends, and the live locations around the screen.
#include "meta/level_map_displayer.h"

#include <algorithm>
#include <cmath>

#include "meta/level_map_assistant.h"
#include "presentation/item_counter.h"

namespace chipfall {

// Scrolls a vertical stack of map locations past a camera by shifting contentPosition rather than
// the camera. Open comes first, since it fits the camera and makes the first location. Dragging,
// coasting and focusing all go through Move, which clamps the step, adds neighbours, drops distant
// locations and rebuilds the path. DragBy builds up inertion, which Update spends once EndDrag has
// been called. The stacking code relies on locationsList holding consecutive orders, as it extends
// only the lowest and highest entries.
float2 MapCamera::WorldToScreen(float2 world) const {
  float ppu = pixelsPerUnit();
  return {screenWidth * 0.5f + (world.x - center.x) * ppu,
          screenHeight * 0.5f - (world.y - center.y) * ppu};
}

// Inverse of WorldToScreen. In a 540 by 960 view with size 5 there are 96 pixels per unit, so
// pixel (0, 0) lies 2.8125 units left of the centre and 5 above it.
float2 MapCamera::ScreenToWorld(float2 screen) const {
  float ppu = pixelsPerUnit();
  return {center.x + (screen.x - screenWidth * 0.5f) / ppu,
          center.y - (screen.y - screenHeight * 0.5f) / ppu};
}

LevelMapDisplayer::LevelMapDisplayer(LevelMapAssistant& a)
    : assistant(a), spawnOffset(a.spawnOffset), friction(a.friction) {}

LevelMapDisplayer::~LevelMapDisplayer() {
  // The callback added in Open captures this, so it must not outlive the displayer.
  ItemCounter::refresh.RemoveOwner(this);
}

int LevelMapDisplayer::locationCount() const {
  return static_cast<int>(assistant.locationsInfo.size());
}

void LevelMapDisplayer::FitCamera(float screenWidth, float screenHeight) {
  camera.screenWidth = std::max(1.0f, screenWidth);
  camera.screenHeight = std::max(1.0f, screenHeight);
  // Picks the half height at which the width shows mapSize units: 10 units in a 540 by 960 view
  // give about 8.89, hence 54 pixels per unit and 540 / 54 = 10 units across.
  float size = assistant.mapSize * camera.screenHeight * 0.5f / camera.screenWidth * cameraFitRatio;
  camera.size = size;
  camSizeMin = std::min(3.5f, size);
  camSizeMax = size;
  camera.center.x = assistant.mapSize * 0.5f;
}

void LevelMapDisplayer::Open(float screenWidth, float screenHeight) {
  // Opening again without Close must not add a second callback.
  if (!ItemCounter::refresh.HasOwner(this))
    ItemCounter::refresh.Add([this] { RefreshButtons(); }, this);
  open_ = true;
  FitCamera(screenWidth, screenHeight);
  // With locations already live the scroll position is kept; the zero move only clamps again and
  // adds or drops locations for the newly fitted camera.
  if (!locationsList.empty()) {
    RefreshButtons();
    Move({0.0f, 0.0f});
    return;
  }
  Focus(assistant.FocusLevel());
}

void LevelMapDisplayer::Close() {
  ItemCounter::refresh.RemoveOwner(this);
  while (!locationsList.empty()) RemoveLocation(locationsList.begin()->first);
  waypoints.clear();
  inertion = {};
  drag = false;
  open_ = false;
}

void LevelMapDisplayer::Focus(int level) {
  const MapLocationInfo* info = assistant.InfoByLevel(level);
  if (!info) return;
  // A location that is not live cannot simply be added, as it might leave a gap in the stack. The
  // stack is dropped and restarted from this one at the origin, and Move below adds its
  // neighbours.
  if (!locationsList.count(info->order)) {
    while (!locationsList.empty()) RemoveLocation(locationsList.begin()->first);
    MapLocation* location = CreateNewLocation(info->order);
    if (!location) return;
    contentPosition = {0.0f, 0.0f};
    location->SetPosition({0.0f, 0.0f});
    camera.center = {
        assistant.mapSize * 0.5f,
        (location->previousLocationConnector.y + location->nextLocationConnector.y) * 0.5f};
  }
  inertion = {};
  float2 target = camera.center;
  float2 world;
  if (FindButton(level, &world)) {
    target = world;
  } else {
    const MapLocation& location = *locationsList.at(info->order);
    target = WorldOf((location.previousLocationConnector + location.nextLocationConnector) * 0.5f);
  }
  // Only the vertical offset is applied: with the camera centre at y 6 and the button at y 9, the
  // content moves by -3.
  Move({0.0f, camera.center.y - target.y});
}

MapLocation* LevelMapDisplayer::CreateNewLocation(int order) {
  if (order < 0 || order >= locationCount()) return nullptr;
  // An order that is already live returns the existing location, which keeps its place and
  // buttons.
  if (auto it = locationsList.find(order); it != locationsList.end()) return it->second.get();
  const MapLocationInfo& info = assistant.locationsInfo[static_cast<size_t>(order)];
  auto location = std::make_unique<MapLocation>(*this, info);
  location->buttons = buttons;
  location->CreateButtons();
  // This erases the list entry, so removal has to go through RemoveLocation, which takes ownership
  // first. Otherwise the location would be destroyed while still raising its own event.
  location->onRemoved.Add([this](int removed) { locationsList.erase(removed); });
  MapLocation* raw = location.get();
  locationsList[order] = std::move(location);
  return raw;
}

MapLocation* LevelMapDisplayer::CreateNewLocationByLevelNumber(int level) {
  const MapLocationInfo* info = assistant.InfoByLevel(level);
  return info ? CreateNewLocation(info->order) : nullptr;
}

void LevelMapDisplayer::RemoveLocation(int order) {
  auto it = locationsList.find(order);
  if (it == locationsList.end()) return;
  // Kept alive here while its removal notice drops it from the list.
  std::unique_ptr<MapLocation> holder = std::move(it->second);
  holder->Remove();
  // Does nothing when the removal notice has already erased the entry.
  locationsList.erase(order);
}

MapLocation* LevelMapDisplayer::lowestLocation() const {
  return locationsList.empty() ? nullptr : locationsList.begin()->second.get();
}

MapLocation* LevelMapDisplayer::highestLocation() const {
  return locationsList.empty() ? nullptr : locationsList.rbegin()->second.get();
}

void LevelMapDisplayer::ShowNextLocation() {
  for (MapLocation* top = highestLocation(); top;) {
    // Repeats until the stack reaches spawnOffset above the view or the templates run out, so one
    // long move can add several locations.
    if (WorldOf(top->nextLocationConnector).y >= camera.top() + spawnOffset) return;
    MapLocation* next = CreateNewLocation(top->order + 1);
    if (!next) return;
    // The joint is relative to the new location, so subtracting it makes the connectors meet in
    // height: with the upper connector at y 20 and a joint at y 1, the location is placed at y 19.
    // The x position is copied from the neighbour, not aligned by connector.
    float2 joint = next->locationTemplate().previousConnector;
    next->SetPosition({top->position().x, top->nextLocationConnector.y - joint.y});
    top->nextLocation = next;
    next->previousLocation = top;
    top = next;
  }
}

void LevelMapDisplayer::ShowPreviuosLocation() {
  for (MapLocation* bottom = lowestLocation(); bottom;) {
    if (WorldOf(bottom->previousLocationConnector).y <= camera.bottom() - spawnOffset) return;
    MapLocation* previous = CreateNewLocation(bottom->order - 1);
    if (!previous) return;
    float2 joint = previous->locationTemplate().nextConnector;
    previous->SetPosition({bottom->position().x, bottom->previousLocationConnector.y - joint.y});
    bottom->previousLocation = previous;
    previous->nextLocation = bottom;
    bottom = previous;
  }
}

void LevelMapDisplayer::RemoveFarLocations() {
  // Wider than the distance at which locations are made, so that small movements do not make and
  // drop the same one repeatedly. A spawnOffset of 4 drops at 8; the minimum of 1 keeps a gap even
  // when the offset is 0.
  float margin = std::max(2.0f * spawnOffset, 1.0f);
  // Orders are collected first because RemoveLocation erases from the map this loop walks.
  std::vector<int> far;
  for (auto& [order, location] : locationsList) {
    bool above = WorldOf(location->previousLocationConnector).y > camera.top() + margin;
    bool below = WorldOf(location->nextLocationConnector).y < camera.bottom() - margin;
    if (above || below) far.push_back(order);
  }
  // The location nearest the screen always stays, so the map can be found again.
  if (far.size() == locationsList.size() && !far.empty()) {
    auto nearest = std::min_element(far.begin(), far.end(), [&](int a, int b) {
      auto distance = [&](int o) {
        const MapLocation& l = *locationsList.at(o);
        float lo = WorldOf(l.previousLocationConnector).y;
        float hi = WorldOf(l.nextLocationConnector).y;
        // Zero when the camera centre lies within the location's span; a span of 12..22 seen from
        // centre 5 gives 7.
        return std::max({lo - camera.center.y, camera.center.y - hi, 0.0f});
      };
      return distance(a) < distance(b);
    });
    far.erase(nearest);
  }
  for (int order : far) RemoveLocation(order);
}

float2 LevelMapDisplayer::ClampToEnds(float2 delta) {
  bool cut = false;
  // An end limits the move only while its location is live. With the view's top at 10 and the
  // map's top at 11, a delta of -3 is cut to -1.
  if (auto last = locationsList.find(locationCount() - 1); last != locationsList.end()) {
    float y = WorldOf(last->second->nextLocationConnector).y;
    if (y + delta.y <= camera.top()) {
      delta.y = camera.top() - y;
      cut = true;
    }
  }
  // Checked after the top with the already adjusted delta, so on a map shorter than the view the
  // bottom end wins.
  if (auto first = locationsList.find(0); first != locationsList.end()) {
    float y = WorldOf(first->second->previousLocationConnector).y;
    if (y + delta.y >= camera.bottom()) {
      delta.y = camera.bottom() - y;
      cut = true;
    }
  }
  if (cut) {
    inertion = {};
    clamped_ = true;
  }
  return delta;
}

float2 LevelMapDisplayer::Move(float2 delta) {
  // Describes this move alone; DragBy reads it right after Move returns.
  clamped_ = false;
  delta = ClampToEnds(delta);
  contentPosition += delta;
  ShowNextLocation();
  ShowPreviuosLocation();
  // An end that has just been made may already be past its screen edge.
  float2 fix = ClampToEnds({0.0f, 0.0f});
  if (fix.y != 0.0f) {
    contentPosition += fix;
    ShowNextLocation();
    ShowPreviuosLocation();
  }
  RemoveFarLocations();
  RebuildPath();
  return delta + fix;
}

void LevelMapDisplayer::BeginDrag() {
  if (!control) return;
  drag = true;
  inertion = {};
}

void LevelMapDisplayer::DragBy(float2 screenDelta, float dt) {
  if (!control || !drag) return;
  // Screen y points down and world y up, hence the sign: at 96 pixels per unit a 48 pixel pull
  // downwards moves the content by -0.5. Sideways motion is ignored.
  float2 delta{0.0f, -screenDelta.y / camera.pixelsPerUnit()};
  float2 moved = Move(delta);
  if (clamped_) {
    inertion = {};
  } else if (dt > 0.0f) {
    // Smoothed over a few frames so that a finger that stops before lifting does not fling.
    float2 velocity = moved / dt;
    // From rest, a steady 10 units per second gives 6 after one call and 8.4 after the next.
    inertion = inertion * 0.4f + velocity * 0.6f;
  }
}

void LevelMapDisplayer::EndDrag() {
  drag = false;
}

void LevelMapDisplayer::Update(float dt) {
  if (drag || dt <= 0.0f) return;
  float speed = inertion.length();
  if (speed <= 0.0f) return;
  Move(inertion * dt);
  speed = inertion.length();  // the move zeroes it at an end
  if (speed <= 0.0f) return;
  // Friction reduces the length and the scaling below keeps the direction. At speed 12 with
  // friction 30 and dt 0.1 the speed becomes 9, and stopping at 0 prevents a reversal.
  float slower = std::max(0.0f, speed - friction * dt);
  inertion = slower > 0.0f ? inertion * (slower / speed) : float2{};
}

void LevelMapDisplayer::RebuildPath() {
  waypoints.clear();
  auto add = [&](float2 p) {
    // Joined locations can share a connector point; skipping near-equal neighbours avoids
    // zero-length path segments.
    if (waypoints.empty() || float2::Distance(waypoints.back(), p) > 1e-4f) waypoints.push_back(p);
  };
  for (auto& [order, location] : locationsList) {
    add(location->previousLocationConnector);
    for (float2 p : location->waypoints) add(p);
    add(location->nextLocationConnector);
  }
}

void LevelMapDisplayer::RefreshButtons() {
  for (auto& [order, location] : locationsList)
    for (LevelButton& b : location->levelButtons()) b.Refresh(assistant);
}

const LevelButton* LevelMapDisplayer::FindButton(int level, float2* world) const {
  for (auto& [order, location] : locationsList) {
    if (const LevelButton* b = location->FindButton(level)) {
      // Button positions are relative to their location, so both the location's position and the
      // content's scroll are added.
      if (world) *world = WorldOf(location->position() + b->position);
      return b;
    }
  }
  return nullptr;
}

// The result points into a location's button vector, so do not keep it across a Move, which may
// drop that location.
LevelButton* LevelMapDisplayer::ButtonAt(float2 world, float radius) {
  LevelButton* best = nullptr;
  float bestDistance = radius;
  for (auto& [order, location] : locationsList) {
    for (LevelButton& b : location->levelButtons()) {
      if (!b.visible) continue;
      float d = float2::Distance(WorldOf(location->position() + b.position), world);
      // Each hit narrows the limit for the following buttons; one exactly at the radius still
      // counts, and on a tie the later one wins.
      if (d <= bestDistance) {
        bestDistance = d;
        best = &b;
      }
    }
  }
  return best;
}

}  // namespace chipfall
