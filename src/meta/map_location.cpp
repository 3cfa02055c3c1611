// Live map locations: placement, connectors and level buttons.
#include "meta/map_location.h"

#include <algorithm>

#include "meta/level_map_assistant.h"
#include "meta/level_map_displayer.h"
#include "platform/log.h"

namespace chipfall {

// Places one template in the map's content space and creates its level buttons. SetPosition and
// CreateButtons both end in UpdatePoints, which derives connectors and waypoints from the
// position, so these should not be edited directly. The template and table entry are held by
// pointer and must outlive the location.
MapLocation::MapLocation(LevelMapDisplayer& d, const MapLocationInfo& info)
    : order(info.order),
      name(info.template_->name),
      displayer(d),
      template_(info.template_),
      info_(&info) {
  UpdatePoints();
}

float MapLocation::height() const {
  return template_->height;
}

void MapLocation::SetPosition(float2 p) {
  position_ = p;
  UpdatePoints();
}

void MapLocation::UpdatePoints() {
  previousLocationConnector = position_ + template_->previousConnector;
  nextLocationConnector = position_ + template_->nextConnector;
  waypoints.clear();
  for (const LevelButton& b : levelButtons_) waypoints.push_back(position_ + b.position);
}

void MapLocation::CreateButtons() {
  levelButtons_.clear();
  if (buttons) {
    if (template_->buttonPositions.empty() && info_->levelCount > 0) {
      Log::Error("I can't find Buttons folder");
    } else {
      size_t n =
          std::min(template_->buttonPositions.size(), static_cast<size_t>(info_->levelCount));
      for (size_t i = 0; i < n; ++i) {
        LevelButton b;
        b.position = template_->buttonPositions[i];
        // Levels follow the layout order: with firstLevel 11, the third position becomes level 13.
        b.Initialize(info_->firstLevel + static_cast<int>(i), displayer.assistant);
        levelButtons_.push_back(b);
      }
    }
  }
  // The waypoints come from the buttons, so they must be derived again after the buttons change.
  UpdatePoints();
}

const LevelButton* MapLocation::FindButton(int level) const {
  for (const LevelButton& b : levelButtons_)
    if (b.level == level) return &b;
  return nullptr;
}

void MapLocation::Remove() {
  // The neighbour's link is cleared only if it still points here, so a newer link survives.
  if (nextLocation && nextLocation->previousLocation == this)
    nextLocation->previousLocation = nullptr;
  if (previousLocation && previousLocation->nextLocation == this)
    previousLocation->nextLocation = nullptr;
  nextLocation = previousLocation = nullptr;
  // Raised last, when no neighbour link to this location is left for a listener to follow.
  onRemoved.Raise(order);
}

}  // namespace chipfall
